#pragma once
// What keys type, as the classic forms runtime reported it: character codes in the Windows ANSI
// code page.
#include <string_view>
#include <vector>

namespace fjv::platform {

// The character that a key press itself types where text input reports none (Return 13,
// Escape 27, Backspace 8, Tab 9, Control with a letter 1 to 26); 0 when it types nothing.
int KeyChar(int virtual_key, int shift);

// The code page's code of a character, '?' for one outside it.
int AnsiCode(char32_t c);

// Character codes of typed text: one per character, characters outside the code page as '?'.
std::vector<int> TextChars(std::string_view utf8);

}  // namespace fjv::platform
