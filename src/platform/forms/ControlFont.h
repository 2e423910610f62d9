#pragma once
// The font of a dialog control.
#include <memory>
#include <string>

#include "platform/machine/Backend.h"
#include "platform/machine/Text.h"

namespace fjv::platform {

struct FontSettings {
  std::string name = "MS Sans Serif";
  double points = 8.25;
  bool bold = true;  // the forms' default font is bold
};

// The font of a control, opened when it is first needed; null when no font can be had, and
// the control then shows no text.
class ControlFont {
 public:
  explicit ControlFont(FontSettings settings) : settings_(std::move(settings)) {}
  const FontSettings& settings() const { return settings_; }
  const Font* get(Backend& backend);

 private:
  FontSettings settings_;
  std::unique_ptr<Font> font_;
  bool tried_ = false;
};

}  // namespace fjv::platform
