#include "app/SaverSwitches.h"

#include <cctype>
#include <optional>

namespace fjv {
namespace {

// Position just past the first "/x" (either case), or npos.
std::size_t After(std::string_view text, char letter) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '/' && std::tolower(static_cast<unsigned char>(text[i + 1])) == letter) return i + 2;
  return std::string_view::npos;
}

// A window handle as the host writes it: decimal, after a colon or spaces. Handles are never 0.
std::optional<std::uintptr_t> Handle(std::string_view text, std::size_t at, bool colon_only) {
  if (at < text.size() && text[at] == ':') {
    ++at;
  } else {
    if (colon_only) return std::nullopt;
    const std::size_t start = at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at == start) return std::nullopt;
  }
  std::uintptr_t v = 0;
  std::size_t digits = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
    const std::uintptr_t d = static_cast<std::uintptr_t>(text[at] - '0');
    if (v > (UINTPTR_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  if (digits == 0 || v == 0) return std::nullopt;
  return v;
}

}  // namespace

std::string SaverSwitches::ProgramCommand() const {
  switch (mode) {
    case Mode::Setup: return "/C";
    case Mode::Show:
    case Mode::Preview: return "/S";
    case Mode::None: break;
  }
  return {};
}

SaverSwitches ParseSaverSwitches(std::string_view arguments) {
  SaverSwitches s;
  if (arguments.find_first_not_of(" \t") == std::string_view::npos) {
    s.mode = SaverSwitches::Mode::Setup;
  } else if (const std::size_t c = After(arguments, 'c'); c != std::string_view::npos) {
    s.mode = SaverSwitches::Mode::Setup;
    s.window = Handle(arguments, c, true).value_or(0);
  } else if (After(arguments, 's') != std::string_view::npos) {
    s.mode = SaverSwitches::Mode::Show;
  } else if (const std::size_t p = After(arguments, 'p'); p != std::string_view::npos) {
    if (const auto w = Handle(arguments, p, false)) {
      s.mode = SaverSwitches::Mode::Preview;
      s.window = *w;
    }
  }
  return s;
}

}  // namespace fjv
