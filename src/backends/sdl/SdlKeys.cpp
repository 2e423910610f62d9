/*
 * Turns SDL's keys, modifiers and text into the numbers the forms runtime used. VirtualKey tries
 * the layout's symbol first, by ranges and then a table, next the key's physical place, and last a
 * catch-all code. ShiftState folds the modifiers into three bits, and TextChars decodes UTF-8.
 * Nothing here keeps state between calls.
 */
#include "backends/sdl/SdlKeys.h"

#include <array>
#include <utility>

#include "platform/Keys.h"

namespace fjv::platform::sdl {
namespace {

constexpr int kNoClassicCode = 0xFF;

struct KeyPair {
  SDL_Keycode sym;
  int vk;
};

// Several symbols may share one code, as both shift keys do with 16, but each symbol stands here
// once. Letters, digits and function keys are absent because FromSym works them out by range
// first.
constexpr std::array kNamedKeys{
    KeyPair{SDLK_BACKSPACE, 8},      KeyPair{SDLK_TAB, 9},           KeyPair{SDLK_CLEAR, 12},
    KeyPair{SDLK_RETURN, 13},        KeyPair{SDLK_KP_ENTER, 13},     KeyPair{SDLK_RETURN2, 13},
    KeyPair{SDLK_LSHIFT, 16},        KeyPair{SDLK_RSHIFT, 16},       KeyPair{SDLK_LCTRL, 17},
    KeyPair{SDLK_RCTRL, 17},         KeyPair{SDLK_LALT, 18},         KeyPair{SDLK_RALT, 18},
    KeyPair{SDLK_MODE, 18},          KeyPair{SDLK_PAUSE, 19},        KeyPair{SDLK_CAPSLOCK, 20},
    KeyPair{SDLK_ESCAPE, 27},        KeyPair{SDLK_SPACE, 32},        KeyPair{SDLK_PAGEUP, 33},
    KeyPair{SDLK_PAGEDOWN, 34},      KeyPair{SDLK_END, 35},          KeyPair{SDLK_HOME, 36},
    KeyPair{SDLK_LEFT, 37},          KeyPair{SDLK_UP, 38},           KeyPair{SDLK_RIGHT, 39},
    KeyPair{SDLK_DOWN, 40},          KeyPair{SDLK_SELECT, 41},       KeyPair{SDLK_EXECUTE, 43},
    KeyPair{SDLK_PRINTSCREEN, 44},   KeyPair{SDLK_INSERT, 45},       KeyPair{SDLK_DELETE, 46},
    KeyPair{SDLK_HELP, 47},          KeyPair{SDLK_LGUI, 91},         KeyPair{SDLK_RGUI, 92},
    KeyPair{SDLK_APPLICATION, 93},   KeyPair{SDLK_SLEEP, 95},        KeyPair{SDLK_KP_MULTIPLY, 106},
    KeyPair{SDLK_KP_PLUS, 107},      KeyPair{SDLK_KP_MINUS, 109},    KeyPair{SDLK_KP_PERIOD, 110},
    KeyPair{SDLK_KP_DECIMAL, 110},   KeyPair{SDLK_KP_DIVIDE, 111},   KeyPair{SDLK_NUMLOCKCLEAR, 144},
    KeyPair{SDLK_SCROLLLOCK, 145},   KeyPair{SDLK_AC_BACK, 166},     KeyPair{SDLK_AC_FORWARD, 167},
    KeyPair{SDLK_AC_REFRESH, 168},   KeyPair{SDLK_AC_STOP, 169},     KeyPair{SDLK_AC_SEARCH, 170},
    KeyPair{SDLK_AC_BOOKMARKS, 171}, KeyPair{SDLK_AC_HOME, 172},     KeyPair{SDLK_MUTE, 173},
    KeyPair{SDLK_VOLUMEDOWN, 174},   KeyPair{SDLK_VOLUMEUP, 175},    KeyPair{SDLK_AUDIONEXT, 176},
    KeyPair{SDLK_AUDIOPREV, 177},    KeyPair{SDLK_AUDIOSTOP, 178},   KeyPair{SDLK_AUDIOPLAY, 179},
    KeyPair{SDLK_MAIL, 180},         KeyPair{SDLK_MEDIASELECT, 181}, KeyPair{SDLK_SEMICOLON, 186},
    KeyPair{SDLK_EQUALS, 187},       KeyPair{SDLK_PLUS, 187},        KeyPair{SDLK_COMMA, 188},
    KeyPair{SDLK_MINUS, 189},        KeyPair{SDLK_PERIOD, 190},      KeyPair{SDLK_SLASH, 191},
    KeyPair{SDLK_BACKQUOTE, 192},    KeyPair{SDLK_LEFTBRACKET, 219}, KeyPair{SDLK_BACKSLASH, 220},
    KeyPair{SDLK_RIGHTBRACKET, 221}, KeyPair{SDLK_QUOTE, 222},
};

int FromSym(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  // SDL puts keypad 0 after keypad 9, while the classic codes start with it at 96, so it is
  // handled apart: keypad 3 gives 97 + 2 = 99.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return 97 + (sym - SDLK_KP_1);
  if (sym == SDLK_KP_0) return 96;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
  // F13 to F24 are a separate run in SDL's numbering, though the codes go straight on from F12's
  // 123.
  if (sym >= SDLK_F13 && sym <= SDLK_F24) return 124 + (sym - SDLK_F13);
  for (const KeyPair& k : kNamedKeys)
    if (k.sym == sym) return k.vk;
  return 0;
}

// Layouts whose letters are not Latin still have the keys in their places.
int FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

int VirtualKey(SDL_Keycode sym, SDL_Scancode scancode) {
  // A Cyrillic letter on the key where A sits on a US keyboard matches nothing in FromSym, and its
  // scancode then gives 65.
  if (const int vk = FromSym(sym)) return vk;
  if (const int vk = FromScancode(scancode)) return vk;
  return kNoClassicCode;
}

int ShiftState(Uint16 mod) {
  int s = 0;
  // Each mask covers the left and right key, so both shifts held still give 1; shift with control
  // gives 3.
  if (mod & KMOD_SHIFT) s |= 1;
  if (mod & KMOD_CTRL) s |= 2;
  if (mod & KMOD_ALT) s |= 4;
  return s;
}

int KeyChar(int virtual_key, int shift) { return platform::KeyChar(virtual_key, shift); }

std::vector<int> TextChars(std::string_view utf8) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) c = b;
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { out.push_back('?'); ++i; continue; }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) { ok = false; break; }
      // For C3 A9 the lead byte leaves 3, and 3 << 6 | 0x29 makes 0xE9.
      c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    }
    out.push_back(ok ? AnsiCode(c) : '?');
    // After a broken sequence only the lead byte is skipped, so the next byte is read afresh: C3
    // followed by 'A' gives '?' and then 'A'.
    i = ok ? j : i + 1;
  }
  return out;
}

}  // namespace fjv::platform::sdl
