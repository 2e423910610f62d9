#pragma once
// Keyboard input as the classic forms runtime reported it: virtual-key codes, the shift mask
// and the character codes of typed text (in the Windows ANSI code page).
#include <SDL.h>

#include <string_view>
#include <vector>

namespace fjv::platform::sdl {

// The virtual-key code of a key. Every key that reaches the program gets a code other than 0;
// keys without a classic code of their own report 0xFF.
int VirtualKey(SDL_Keycode sym, SDL_Scancode scancode);

// 1 shift, 2 control, 4 alt.
int ShiftState(Uint16 mod);

// The character that a key press itself types where text input reports none (Return 13,
// Escape 27, Backspace 8, Tab 9, Control with a letter 1 to 26); 0 when it types nothing.
int KeyChar(int virtual_key, int shift);

// Character codes of typed text: one per character, characters outside the code page as '?'.
std::vector<int> TextChars(std::string_view utf8);

}  // namespace fjv::platform::sdl
