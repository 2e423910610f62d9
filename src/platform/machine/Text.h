#pragma once
// Text as the runtime draws it: fonts that a backend rasterises (Backend::OpenFont), and the
// layout the controls do with them. Letters are drawn without smoothing, as the displays of the
// time showed them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/Pixels.h"

namespace fjv::platform {

// The font sizes of forms are in points on a display of 96 dots per inch.
int PointsToPixels(double points);

class Font {
 public:
  virtual ~Font() = default;
  // False when the font comes in fixed bitmap sizes only (a label cannot shrink it to fit).
  virtual bool Scalable() const = 0;
  virtual int Height() const = 0;  // of a line
  virtual int Ascent() const = 0;  // from the line's top to the baseline
  virtual int TextWidth(std::string_view text) const = 0;
  // Draws `text` with the top-left corner of its line at `at`; only the letters' pixels change.
  virtual void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const = 0;
};

// What a backend uses to make fonts; the headless display is handed one by whoever builds it.
class TextRasteriser {
 public:
  virtual ~TextRasteriser() = default;
  // `pixels` is the em height. Null when no font of the family, nor a stand-in, can be had.
  virtual std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) = 0;
};

// Breaks `text` into lines at spaces so that each line fits `width` pixels; a word wider than
// `width` stands on a line of its own. Inside a line the spaces between words stand as written.
std::vector<std::string> WrapWords(const Font& font, std::string_view text, int width);

}  // namespace fjv::platform
