// Keys and typed text as the desktop display reports them to the program.
#include <gtest/gtest.h>

#include "backends/sdl/SdlKeys.h"

namespace fjv::platform::sdl {
namespace {

TEST(SdlKeys, KeysGetTheirClassicCodes) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int vk;
  };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65},         {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_0, SDL_SCANCODE_0, 48},         {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16}, {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17}, {SDLK_LALT, SDL_SCANCODE_LALT, 18},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},   {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39}, {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_F1, SDL_SCANCODE_F1, 112},      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_F13, SDL_SCANCODE_F13, 124},    {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},  {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186}, {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      // A Cyrillic layout's letter still reports the key in its place.
      {0x0444, SDL_SCANCODE_A, 65},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKey(c.sym, c.scancode), c.vk) << "key " << c.sym;
}

TEST(SdlKeys, KeysWithoutAClassicCodeStillCountAsKeys) {
  EXPECT_EQ(VirtualKey(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0xFF);
  EXPECT_EQ(VirtualKey(0x00E9, SDL_SCANCODE_NONUSBACKSLASH), 0xFF);
}

TEST(SdlKeys, ModifiersMakeTheShiftMask) {
  EXPECT_EQ(ShiftState(KMOD_NONE), 0);
  EXPECT_EQ(ShiftState(KMOD_RSHIFT), 1);
  EXPECT_EQ(ShiftState(KMOD_LCTRL), 2);
  EXPECT_EQ(ShiftState(KMOD_RALT), 4);
  EXPECT_EQ(ShiftState(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT), 7);
  EXPECT_EQ(ShiftState(KMOD_NUM | KMOD_CAPS), 0);
}

TEST(SdlKeys, KeysThatTypeWhatTextInputLeavesOut) {
  struct Case {
    int vk, shift, ch;
  };
  const Case cases[] = {
      {13, 0, 13}, {27, 0, 27}, {8, 0, 8}, {9, 1, 9},
      {'C', 2, 3}, {'A', 3, 1}, {'Z', 2, 26},
      {'C', 0, 0},  // typed by text input instead
      {'C', 6, 0},  // AltGr-style control and alt: a character of the layout, if any
      {16, 0, 0}, {112, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyChar(c.vk, c.shift), c.ch) << c.vk << " with " << c.shift;
}

TEST(SdlKeys, TypedTextBecomesAnsiCharacterCodes) {
  struct Case {
    const char* utf8;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"a", {97}},
      {" ", {32}},
      {"Ab1", {65, 98, 49}},
      {"\xC3\xA9", {0xE9}},             // é, the same in Latin-1
      {"\xE2\x82\xAC", {0x80}},         // the euro sign's place in the code page
      {"\xC5\x93", {0x9C}},             // œ
      {"\xE6\x97\xA5", {'?'}},          // a character the code page lacks
      {"\xF0\x9F\x98\x80x", {'?', 'x'}},
      {"\xC3", {'?'}},                  // cut short
      {"\x80z", {'?', 'z'}},            // a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(TextChars(c.utf8), c.codes) << c.utf8;
}

}  // namespace
}  // namespace fjv::platform::sdl
