#pragma once
// Keyboard input as the classic forms runtime reported it: virtual-key codes, the shift mask
// and the character codes of typed text (in the Windows ANSI code page).
#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/TypedText.h"

namespace fjv::platform::sdl {

// The virtual-key code of a key. Every key that reaches the program gets a code other than 0;
// keys without a classic code of their own report 0xFF.
int VirtualKey(SDL_Keycode sym, SDL_Scancode scancode);

// 1 shift, 2 control, 4 alt.
int ShiftState(Uint16 mod);

using platform::KeyChar;
using platform::TextChars;

}  // namespace fjv::platform::sdl
