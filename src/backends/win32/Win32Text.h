#pragma once
// Text rasterised by GDI from the fonts Windows has ("MS Sans Serif" is one of its own), for
// the desktop and for the headless display on Windows.
#include <memory>
#include <string>

#include "platform/machine/Text.h"

namespace fjv::platform::win32 {

class GdiText final : public TextRasteriser {
 public:
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;
};

}  // namespace fjv::platform::win32
