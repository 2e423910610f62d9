#include "app/CommandWords.h"

#include <cctype>
#include <string>

namespace fjv {
namespace {

// `text` with its letters in upper case (ASCII only, as hosts write switches).
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::size_t FindSwitch(std::string_view text, char letter) {
  const std::string upper = Upper(text);
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (std::size_t i = 0; i + 1 < upper.size(); ++i)
    if (upper[i] == '/' && upper[i + 1] == wanted) return i + 2;
  return std::string_view::npos;
}

}  // namespace fjv
