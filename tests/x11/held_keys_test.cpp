// Which keys are no presses when the keyboard comes to the program: those down for someone else,
// never one the program saw go down itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "backends/x11/XHeldKeys.h"

namespace fjv::platform::x11 {
namespace {

constexpr uint32_t kShift = 50, kA = 38, kL = 46;

std::array<uint8_t, 32> Down(std::initializer_list<uint32_t> codes) {
  std::array<uint8_t, 32> keymap{};
  for (uint32_t c : codes) keymap[c / 8] |= static_cast<uint8_t>(1u << (c % 8));
  return keymap;
}

TEST(HeldKeys, AKeyDownWhenTheKeyboardCameIsNoPressUntilReleased) {
  HeldKeys keys;
  keys.Arrive(Down({kShift, kL}));
  EXPECT_FALSE(keys.Counts(kL, true)) << "a repeat of a held key";
  EXPECT_FALSE(keys.Counts(kL, false)) << "its release";
  EXPECT_TRUE(keys.Counts(kL, true)) << "pressed again";
  EXPECT_FALSE(keys.Counts(kShift, false));
  EXPECT_TRUE(keys.Counts(kA, true)) << "a key that was up";
}

TEST(HeldKeys, AKeyPressedForTheProgramStaysAPressWhenTheFocusComesBack) {
  HeldKeys keys;
  keys.Arrive(Down({}));
  EXPECT_TRUE(keys.Counts(kA, true));
  // The focus goes to another window of ours, or away and back, with the key still down.
  keys.Arrive(Down({kA}));
  EXPECT_TRUE(keys.Counts(kA, true)) << "its repeat";
  EXPECT_TRUE(keys.Counts(kA, false)) << "its release";
}

TEST(HeldKeys, AKeyOfOursReleasedElsewhereAndPressedThereIsHeld) {
  HeldKeys keys;
  keys.Arrive(Down({}));
  EXPECT_TRUE(keys.Counts(kA, true));
  // The focus went away; the key was released and pressed again for another window.
  keys.Arrive(Down({}));
  keys.Arrive(Down({kA}));
  EXPECT_FALSE(keys.Counts(kA, true));
  EXPECT_FALSE(keys.Counts(kA, false));
  EXPECT_TRUE(keys.Counts(kA, true));
}

}  // namespace
}  // namespace fjv::platform::x11
