#pragma once
// Text rasterised by FreeType from the font files fontconfig knows, linked into the caller (the
// program itself loads it as a module: ModuleText). Neither library is loaded before the first
// font is asked for.
#include <memory>
#include <optional>
#include <string>

#include "platform/machine/Text.h"
#include "backends/freetype/FreeTypeFonts.h"

namespace fjv::platform::freetype {

class FreeTypeText final : public TextRasteriser {
 public:
  explicit FreeTypeText(FontPlaces places = {}) : fonts_(std::move(places)) {}

  // The font may outlive this object.
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;

  std::optional<FontFile> FindFont(const std::string& family) { return fonts_.FindFont(family); }
  bool Started() const { return fonts_.Started(); }

 private:
  FreeTypeFonts fonts_;
};

}  // namespace fjv::platform::freetype
