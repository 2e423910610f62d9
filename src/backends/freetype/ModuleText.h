#pragma once
// The program's text: FreeType and fontconfig live in a module of their own (TextModule.h),
// loaded on the first OpenFont, so a show that never puts up a dialog or a box never maps them.
// A module that cannot be loaded is as if no font could be found: OpenFont gives none.
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/Text.h"

namespace fjv::platform::freetype {

class ModuleText final : public TextRasteriser {
 public:
  // The module is the first of `paths` that loads and speaks this program's table.
  explicit ModuleText(std::vector<std::string> paths) : paths_(std::move(paths)) {}

  // The font may outlive this object.
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;

  // True once the module has been asked for (loaded or not).
  bool Tried() const { return tried_; }

  struct Loaded;  // the module and the rasteriser made in it, shared by the fonts

 private:
  std::vector<std::string> paths_;
  bool tried_ = false;
  std::shared_ptr<Loaded> loaded_;
};

}  // namespace fjv::platform::freetype
