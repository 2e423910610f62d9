/*
 * Reads digits without overflowing: one scan finds where the digits end and what they are worth,
 * and the strict reader then holds that result against the caller's rules.
 */
#include "platform/machine/WholeNumber.h"

namespace fjv::platform {
namespace {

int DigitValue(char c, int base) {
  int d = 99;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // The 99 of a character that is no digit fails here for either base, as does the 10 of 'a' in
  // base 10.
  return d < base ? d : -1;
}

}  // namespace

Digits LeadingDigits(std::string_view text, int base, std::uint64_t max) {
  Digits out;
  const auto b = static_cast<std::uint64_t>(base);
  for (; out.length < text.size(); ++out.length) {
    const int d = DigitValue(text[out.length], base);
    if (d < 0) break;
    // Dividing avoids a product that could wrap. With max 255 in base 10, after 25 a 5 passes,
    // (255 - 5) / 10 being 25, but a 6 does not, 249 / 10 being 24.
    const auto digit = static_cast<std::uint64_t>(d);
    // The digits run on to their end even past `max`, so that the caller sees where they stop.
    if (out.too_big || digit > max || out.value > (max - digit) / b) {
      out.too_big = true;
      out.value = 0;
      continue;
    }
    out.value = out.value * b + digit;
  }
  return out;
}

std::optional<std::uint64_t> ReadWholeNumber(std::string_view text, const NumberRules& rules) {
  const Digits d = LeadingDigits(text, rules.base, rules.max);
  if (d.length == 0 || d.length != text.size() || d.length > rules.max_digits || d.too_big || d.value < rules.min)
    return std::nullopt;
  return d.value;
}

}  // namespace fjv::platform
