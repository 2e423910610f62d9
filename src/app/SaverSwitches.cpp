#include "app/SaverSwitches.h"

#include <optional>

#include "platform/machine/WholeNumber.h"
#include "app/CommandWords.h"

namespace fjv {
namespace {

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
  // What follows the digits is the rest of the command line, not the handle's.
  const platform::Digits d = platform::LeadingDigits(text.substr(at), 10, UINTPTR_MAX);
  if (d.length == 0 || d.too_big || d.value == 0) return std::nullopt;
  return static_cast<std::uintptr_t>(d.value);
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
  } else if (const std::size_t c = FindSwitch(arguments, 'c'); c != std::string_view::npos) {
    s.mode = SaverSwitches::Mode::Setup;
    s.window = Handle(arguments, c, true).value_or(0);
  } else if (HasSwitch(arguments, 's')) {
    s.mode = SaverSwitches::Mode::Show;
  } else if (const std::size_t p = FindSwitch(arguments, 'p'); p != std::string_view::npos) {
    if (const auto w = Handle(arguments, p, false)) {
      s.mode = SaverSwitches::Mode::Preview;
      s.window = *w;
    }
  }
  return s;
}

}  // namespace fjv
