// Keys of the Linux window systems (XKB keysyms and evdev codes) as the classic key codes.
#include <gtest/gtest.h>

#include "platform/machine/Keys.h"

namespace fjv::platform {
namespace {

TEST(Keysyms, KeysGetTheirClassicCodes) {
  struct Case {
    std::uint32_t keysym, evdev;
    int vk;
  };
  const Case cases[] = {
      {'a', 30, 65},
      {'z', 44, 90},
      {'0', 11, 48},
      {'9', 10, 57},
      {0xff0d, 28, 13},
      {0xff8d, 96, 13},
      {0xff1b, 1, 27},
      {' ', 57, 32},
      {0xff08, 14, 8},
      {0xff09, 15, 9},
      {0xfe20, 15, 9},
      {0xffe1, 42, 16},
      {0xffe2, 54, 16},
      {0xffe4, 97, 17},
      {0xffe9, 56, 18},
      {0xfe03, 100, 18},
      {0xff51, 105, 37},
      {0xff52, 103, 38},
      {0xff53, 106, 39},
      {0xff54, 108, 40},
      {0xffbe, 59, 112},
      {0xffc9, 88, 123},
      {0xffca, 183, 124},
      {0xffff, 111, 46},
      {';', 39, 186},
      {'\'', 40, 222},
      {0x1008ff12, 113, 173},
      {0xffeb, 125, 91},
      // The keypad's digits are theirs whatever Num Lock makes of them (KP_End, KP_Insert).
      {0xff9c, 79, 97},
      {0xff9e, 82, 96},
      {0xffb9, 73, 105},
      {0xff9f, 83, 110},
      // A Cyrillic layout's letters and a French layout's digits report the key in its place.
      {0x06c6, 30, 65},
      {0x06ca, 16, 81},
      {0x26, 2, '1'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyOfKeysym(c.keysym, c.evdev), c.vk) << std::hex << "keysym " << c.keysym;
}

TEST(Keysyms, KeysWithoutAClassicCodeStillCountAsKeys) {
  EXPECT_EQ(VirtualKeyOfKeysym(0, 0), 0xFF);
  EXPECT_EQ(VirtualKeyOfKeysym(0x00e9, 86), 0xFF);  // é on the key beside the left Shift
}

TEST(Keysyms, TypedCharactersBecomeAnsiCodes) {
  struct Case {
    char32_t c;
    int code;
  };
  const Case cases[] = {{U'a', 'a'},  {U'é', 0xE9}, {U'€', 0x80},    {U'ÿ', 0xFF},
                        {U'Ÿ', 0x9F}, {U'Ж', '?'},  {U'\u0081', '?'}};
  for (const Case& c : cases) EXPECT_EQ(AnsiCode(c.c), c.code) << static_cast<unsigned>(c.c);
}

TEST(Keysyms, KeysThatTypeWhatTextInputLeavesOut) {
  struct Case {
    int vk, shift, ch;
  };
  const Case cases[] = {
      {13, 0, 13}, {27, 0, 27}, {8, 0, 8},    {9, 1, 9},
      {'C', 2, 3}, {'A', 3, 1}, {'Z', 2, 26}, {'C', 0, 0},  // typed by text input instead
      {'C', 6, 0},  // AltGr-style control and alt: a character of the layout, if any
      {16, 0, 0},  {112, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyChar(c.vk, c.shift), c.ch) << c.vk << " with " << c.shift;
}

}  // namespace
}  // namespace fjv::platform
