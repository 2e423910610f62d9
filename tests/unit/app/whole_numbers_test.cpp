// Every number the program reads from a person or a host: the launcher's options, X window ids
// (--window-id, XSCREENSAVER_WINDOW), GDK_SCALE, a --zoom factor and the Windows host's window
// handles. They differ in what they take (hexadecimal, how many digits, what may follow), and
// each must keep taking exactly that.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/machine/Scale.h"
#include "platform/machine/WholeNumber.h"
#include "app/CommandLine.h"
#include "app/SaverSwitches.h"

namespace fjv {
namespace {

struct Case {
  std::string text;
  std::optional<long long> until;       // --until TEXT
  std::optional<unsigned long> window;  // --window-id TEXT
  double gdk_scale;                     // GDK_SCALE=TEXT, 0 for none
  int zoom;                             // the zoom factor of --zoom TEXT
  std::uintptr_t handle;                // "/p TEXT", 0 for no preview
};

// Eighteen nines: a handle where handles have 64 bits, too big for 32.
constexpr std::uintptr_t kBigHandle = sizeof(std::uintptr_t) >= 8 ? static_cast<std::uintptr_t>(999999999999999999ull)
                                                                  : 0;

TEST(WholeNumbers, EachReaderTakesWhatItAlwaysHasAndNoMore) {
  const std::optional<long long> no;
  const std::optional<unsigned long> none;
  const Case cases[] = {
      {"7", 7, 7ul, 7, 7, 7},
      {"007", 7, 7ul, 7, 7, 7},  // leading zeros, never octal
      {"0", 0, none, 0, 1, 0},
      {"16", 16, 16ul, 16, 16, 16},
      {"17", 17, 17ul, 0, 17, 17},
      {"", no, none, 0, 1, 0},
      {"+7", no, none, 0, 1, 0},
      {"-7", no, none, 0, 1, 0},
      {" 7", no, none, 0, 1, 7},  // the host's handle comes after spaces
      {"\t7", no, none, 0, 1, 7},
      {"7 ", no, none, 0, 1, 7},  // and the rest of its command line after it
      {"12ab", no, none, 0, 1, 12},
      {"1e3", no, none, 0, 1, 1},
      {"7.0", no, none, 0, 1, 7},
      {"0x10", no, 16ul, 0, 1, 0},  // hexadecimal is for X window ids alone
      {"0XaB", no, 0xabul, 0, 1, 0},
      {"0x", no, none, 0, 1, 0},
      {"0x0", no, none, 0, 1, 0},
      {"0xffffffff", no, 0xfffffffful, 0, 1, 0},
      {"4294967295", 4294967295ll, 4294967295ul, 0, 1, 4294967295u},
      {"2147483648", 2147483648ll, 2147483648ul, 0, 1, 2147483648u},  // past an int: no zoom
      {"0000000001", 1, 1ul, 1, 1, 1},
      // Counted digits: an X id has at most 10, an option at most 18, leading zeros counted.
      {"00000000001", 1, none, 1, 1, 1},
      {"000000000000000001", 1, none, 1, 1, 1},
      {"0000000000000000001", no, none, 1, 1, 1},
      {"999999999999999999", 999999999999999999ll, none, 0, 1, kBigHandle},
      {"99999999999999999999", no, none, 0, 1, 0},
      {"9999999999999999999999999", no, none, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const ParseResult until = ParseArgs({"--headless", "--until", c.text});
    EXPECT_EQ(until.error.empty() ? until.options.until : no, c.until) << "--until '" << c.text << "'";
    EXPECT_EQ(ParseWindowId(c.text), c.window) << "--window-id '" << c.text << "'";
    EXPECT_EQ(platform::GdkScale(c.text.c_str()), c.gdk_scale) << "GDK_SCALE '" << c.text << "'";
    EXPECT_EQ(platform::ChooseZoom(c.text, {1024, 768}, 0), c.zoom) << "zoom '" << c.text << "'";
    const SaverSwitches preview = ParseSaverSwitches("/p " + c.text);
    EXPECT_EQ(preview.mode == SaverSwitches::Mode::Preview ? preview.window : 0, c.handle) << "/p '" << c.text << "'";
  }
}

TEST(WholeNumbers, TheReaderKeepsToItsRules) {
  using platform::NumberRules;
  struct Rule {
    const char* text;
    NumberRules rules;
    std::optional<std::uint64_t> value;
  };
  const Rule cases[] = {
      {"18446744073709551615", {}, 18446744073709551615ull},
      {"18446744073709551616", {}, std::nullopt},
      {"ffffffffffffffff", {.base = 16}, 0xffffffffffffffffull},
      {"10000000000000000", {.base = 16}, std::nullopt},
      {"FfA0", {.base = 16}, 0xffa0},
      {"12g", {.base = 16}, std::nullopt},
      {"12", {.max_digits = 2}, 12},
      {"012", {.max_digits = 2}, std::nullopt},
      {"5", {.min = 5, .max = 6}, 5},
      {"4", {.min = 5, .max = 6}, std::nullopt},
      {"7", {.min = 5, .max = 6}, std::nullopt},
      {"0", {.max = 0}, 0},
      {"1", {.max = 0}, std::nullopt},
  };
  for (const Rule& c : cases) EXPECT_EQ(platform::ReadWholeNumber(c.text, c.rules), c.value) << c.text;

  // The digits of a longer text: where they stop, even past the largest value.
  const platform::Digits handle = platform::LeadingDigits("1234 /s", 10, UINT64_MAX);
  EXPECT_EQ(handle.value, 1234u);
  EXPECT_EQ(handle.length, 4u);
  const platform::Digits big = platform::LeadingDigits("300x", 10, 255);
  EXPECT_TRUE(big.too_big);
  EXPECT_EQ(big.length, 3u);
}

}  // namespace
}  // namespace fjv
