#include "platform/machine/Keys.h"

#include <array>
#include <utility>

namespace fjv::platform {
namespace {

constexpr int kNoClassicCode = 0xFF;

struct KeyPair {
  std::uint32_t sym;
  int vk;
};

// Keysyms as XKB numbers them (xkbcommon-keysyms.h).
constexpr std::array kNamedKeys{
    KeyPair{0xff08, 8},        // BackSpace
    KeyPair{0xff09, 9},        // Tab
    KeyPair{0xfe20, 9},        // ISO_Left_Tab (Shift+Tab)
    KeyPair{0xff0b, 12},       // Clear
    KeyPair{0xff0d, 13},       // Return
    KeyPair{0xff8d, 13},       // KP_Enter
    KeyPair{0xffe1, 16},       // Shift_L
    KeyPair{0xffe2, 16},       // Shift_R
    KeyPair{0xffe3, 17},       // Control_L
    KeyPair{0xffe4, 17},       // Control_R
    KeyPair{0xffe9, 18},       // Alt_L
    KeyPair{0xffea, 18},       // Alt_R
    KeyPair{0xff7e, 18},       // Mode_switch
    KeyPair{0xfe03, 18},       // ISO_Level3_Shift (AltGr)
    KeyPair{0xff13, 19},       // Pause
    KeyPair{0xffe5, 20},       // Caps_Lock
    KeyPair{0xff1b, 27},       // Escape
    KeyPair{0x0020, 32},       // space
    KeyPair{0xff55, 33},       // Prior
    KeyPair{0xff56, 34},       // Next
    KeyPair{0xff57, 35},       // End
    KeyPair{0xff50, 36},       // Home
    KeyPair{0xff51, 37},       // Left
    KeyPair{0xff52, 38},       // Up
    KeyPair{0xff53, 39},       // Right
    KeyPair{0xff54, 40},       // Down
    KeyPair{0xff60, 41},       // Select
    KeyPair{0xff62, 43},       // Execute
    KeyPair{0xff61, 44},       // Print
    KeyPair{0xff63, 45},       // Insert
    KeyPair{0xffff, 46},       // Delete
    KeyPair{0xff6a, 47},       // Help
    KeyPair{0xffeb, 91},       // Super_L
    KeyPair{0xffec, 92},       // Super_R
    KeyPair{0xff67, 93},       // Menu
    KeyPair{0x1008ff2f, 95},   // XF86Sleep
    KeyPair{0xffaa, 106},      // KP_Multiply
    KeyPair{0xffab, 107},      // KP_Add
    KeyPair{0xffad, 109},      // KP_Subtract
    KeyPair{0xffae, 110},      // KP_Decimal
    KeyPair{0xffaf, 111},      // KP_Divide
    KeyPair{0xff7f, 144},      // Num_Lock
    KeyPair{0xff14, 145},      // Scroll_Lock
    KeyPair{0x1008ff26, 166},  // XF86Back
    KeyPair{0x1008ff27, 167},  // XF86Forward
    KeyPair{0x1008ff29, 168},  // XF86Refresh
    KeyPair{0x1008ff28, 169},  // XF86Stop
    KeyPair{0x1008ff1b, 170},  // XF86Search
    KeyPair{0x1008ff30, 171},  // XF86Favorites
    KeyPair{0x1008ff18, 172},  // XF86HomePage
    KeyPair{0x1008ff12, 173},  // XF86AudioMute
    KeyPair{0x1008ff11, 174},  // XF86AudioLowerVolume
    KeyPair{0x1008ff13, 175},  // XF86AudioRaiseVolume
    KeyPair{0x1008ff17, 176},  // XF86AudioNext
    KeyPair{0x1008ff16, 177},  // XF86AudioPrev
    KeyPair{0x1008ff15, 178},  // XF86AudioStop
    KeyPair{0x1008ff14, 179},  // XF86AudioPlay
    KeyPair{0x1008ff19, 180},  // XF86Mail
    KeyPair{0x1008ff32, 181},  // XF86AudioMedia
    KeyPair{0x003b, 186},      // semicolon
    KeyPair{0x003d, 187},      // equal
    KeyPair{0x002b, 187},      // plus
    KeyPair{0x002c, 188},      // comma
    KeyPair{0x002d, 189},      // minus
    KeyPair{0x002e, 190},      // period
    KeyPair{0x002f, 191},      // slash
    KeyPair{0x0060, 192},      // grave
    KeyPair{0x005b, 219},      // bracketleft
    KeyPair{0x005c, 220},      // backslash
    KeyPair{0x005d, 221},      // bracketright
    KeyPair{0x0027, 222},      // apostrophe
};

int FromSym(std::uint32_t sym) {
  if (sym >= 'a' && sym <= 'z') return 'A' + static_cast<int>(sym - 'a');
  if (sym >= 'A' && sym <= 'Z') return static_cast<int>(sym);
  if (sym >= '0' && sym <= '9') return static_cast<int>(sym);
  if (sym >= 0xffb0 && sym <= 0xffb9) return 96 + static_cast<int>(sym - 0xffb0);   // KP_0..KP_9
  if (sym >= 0xffbe && sym <= 0xffc9) return 112 + static_cast<int>(sym - 0xffbe);  // F1..F12
  if (sym >= 0xffca && sym <= 0xffd5) return 124 + static_cast<int>(sym - 0xffca);  // F13..F24
  for (const KeyPair& k : kNamedKeys)
    if (k.sym == sym) return k.vk;
  return 0;
}

// The keypad's digits by their place, whatever Num Lock makes of them (Home, End...).
int KeypadDigit(std::uint32_t evdev) {
  constexpr std::array<std::pair<std::uint32_t, int>, 11> kPad{{
      {82, 96},
      {79, 97},
      {80, 98},
      {81, 99},
      {75, 100},
      {76, 101},
      {77, 102},
      {71, 103},
      {72, 104},
      {73, 105},
      {83, 110},
  }};
  for (const auto& [code, vk] : kPad)
    if (code == evdev) return vk;
  return 0;
}

// The letters and digits of the main block by their place (evdev codes, US layout).
int FromPlace(std::uint32_t evdev) {
  static constexpr char kRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
  if (evdev >= 2 && evdev <= 10) return '1' + static_cast<int>(evdev - 2);
  if (evdev == 11) return '0';
  if (evdev >= 16 && evdev < 16 + sizeof kRows - 1 && kRows[evdev - 16] != '\0') return kRows[evdev - 16];
  return 0;
}

// Windows-1252 between 0x80 and 0x9F; the rest of 0xA0 to 0xFF is Latin-1 itself.
constexpr std::array<std::pair<char32_t, int>, 27> kAnsiSpecials{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
    {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
    {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
    {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

}  // namespace

int VirtualKeyOfKeysym(std::uint32_t keysym, std::uint32_t evdev) {
  if (const int vk = KeypadDigit(evdev)) return vk;
  if (const int vk = FromSym(keysym)) return vk;
  if (const int vk = FromPlace(evdev)) return vk;
  return kNoClassicCode;
}

int KeyChar(int virtual_key, int shift) {
  switch (virtual_key) {
    case 8:
    case 9:
    case 13:
    case 27: return virtual_key;
    default: break;
  }
  if ((shift & 2) && !(shift & 4) && virtual_key >= 'A' && virtual_key <= 'Z') return virtual_key - 'A' + 1;
  return 0;
}

int AnsiCode(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (const auto& [u, a] : kAnsiSpecials)
    if (u == c) return a;
  return '?';
}

}  // namespace fjv::platform
