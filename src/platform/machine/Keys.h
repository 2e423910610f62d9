#pragma once
// Keys as the classic forms runtime reported them, from what the window systems of Linux say
// about a key: its XKB keysym (X11 and Wayland both use them) and its evdev key code.
#include <cstdint>

namespace fjv::platform {

// The virtual-key code of a key whose unshifted keysym is `keysym` and whose evdev code is
// `evdev` (the XKB key code less 8). Keys not named by their symbol fall back on their place
// (a Cyrillic layout's letters are the Latin ones in their places); keys without a classic code
// of their own report 0xFF, so that every key still counts as one.
int VirtualKeyOfKeysym(std::uint32_t keysym, std::uint32_t evdev);

// The character that a key press itself types where text input reports none (Return 13,
// Escape 27, Backspace 8, Tab 9, Control with a letter 1 to 26); 0 when it types nothing.
// `shift` is the mask of Backend.h (1 shift, 2 control, 4 alt).
int KeyChar(int virtual_key, int shift);

// The character code of `c` in the Windows ANSI code page; '?' for a character outside it.
int AnsiCode(char32_t c);

}  // namespace fjv::platform
