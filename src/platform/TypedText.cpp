/*
 * Turns keystrokes and UTF-8 text into single-byte Windows-1252 character codes. KeyChar covers
 * control characters that follow from the key alone, while TextChars decodes text and maps each
 * character through AnsiCode.
 */
#include "platform/TypedText.h"

#include <array>
#include <utility>

namespace fjv::platform {
namespace {

// Windows-1252 between 0x80 and 0x9F; the rest of 0xA0 to 0xFF is Latin-1 itself.
constexpr std::array<std::pair<char32_t, int>, 27> kAnsiSpecials{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

}  // namespace

// Characters without a Windows-1252 code become '?', including code points 0x80 to 0x9F
// themselves.
int AnsiCode(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (const auto& [u, a] : kAnsiSpecials)
    if (u == c) return a;
  return '?';
}


int KeyChar(int virtual_key, int shift) {
  switch (virtual_key) {
    case 8: case 9: case 13: case 27: return virtual_key;
    default: break;
  }
  // Ctrl+C gives 67 - 65 + 1 = 3. Alt is excluded because AltGr commonly arrives as Ctrl+Alt and
  // types ordinary characters.
  if ((shift & 2) && !(shift & 4) && virtual_key >= 'A' && virtual_key <= 'Z') return virtual_key - 'A' + 1;
  return 0;
}

// The bytes E2 82 AC build up 0x2, 0x82 and 0x20AC, which AnsiCode turns into 0x80.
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
      c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    }
    out.push_back(ok ? AnsiCode(c) : '?');
    // After a broken sequence only the lead byte is skipped, so C3 41 gives '?' and then 'A'.
    i = ok ? j : i + 1;
  }
  return out;
}

}  // namespace fjv::platform
