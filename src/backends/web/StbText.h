#pragma once
// Text rasterised by stb_truetype from one font file that the program carries with it (the page
// fetches it beside the program; under Node it lies in the program's folder). Every family is
// drawn in that font; bold is the letters drawn twice, a pixel apart, as the displays of the
// time made bold from a plain face.
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/Text.h"

namespace fjv::platform::web {

class StbText final : public TextRasteriser {
 public:
  explicit StbText(std::string font_file) : font_file_(std::move(font_file)) {}
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;

 private:
  std::string font_file_;
  std::shared_ptr<const std::vector<unsigned char>> bytes_;  // read at the first font asked for
  bool tried_ = false;
};

}  // namespace fjv::platform::web
