#pragma once
// How the program reads a whole number that a person or a host wrote: digits only, never a
// sign, a space or an exponent. Leading zeros are digits like any other ("010" is ten).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fjv::platform {

// The run of digits (of `base`, 10 or 16, either case) that `text` starts with.
struct Digits {
  std::uint64_t value = 0;
  std::size_t length = 0;  // 0 when `text` starts with no digit
  bool too_big = false;    // the digits say more than the `max` asked for (`value` is then 0)
};
Digits LeadingDigits(std::string_view text, int base, std::uint64_t max);

// What a number must be to be taken.
struct NumberRules {
  int base = 10;
  std::size_t max_digits = SIZE_MAX;  // the most digits written, leading zeros counted
  std::uint64_t min = 0;
  std::uint64_t max = UINT64_MAX;
};

// `text`, all of it, as a number within `rules`; nothing otherwise.
std::optional<std::uint64_t> ReadWholeNumber(std::string_view text, const NumberRules& rules);

}  // namespace fjv::platform
