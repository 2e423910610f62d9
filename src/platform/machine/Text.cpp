/*
 * Turns font sizes into pixels and fills lines word by word, measuring each longer candidate with
 * the caller's font.
 */
#include "platform/machine/Text.h"

#include <cmath>

namespace fjv::platform {

// Rounds to the nearest pixel: 8 points are 10.67 pixels and give 11.
int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

std::vector<std::string> WrapWords(const Font& font, std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    // The spaces before a word stand as written inside a line; a line breaks on them.
    const std::size_t start = text.find_first_not_of(' ', i);
    // Only spaces are left: they are dropped, so text of nothing but spaces gives no lines.
    if (start == std::string_view::npos) break;
    const std::string_view gap = text.substr(i, start - i);
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    i = end;
    const std::string candidate = line.empty() ? std::string(word) : line + std::string(gap) + std::string(word);
    // An empty line takes its word unmeasured, so a word that is too wide never pushes an empty
    // line.
    if (line.empty() || font.TextWidth(candidate) <= width) {
      line = candidate;
    } else {
      lines.push_back(line);
      line = std::string(word);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace fjv::platform
