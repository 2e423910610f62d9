/*
 * Breaks the text into centred lines and draws them from the top of the label down. Layout and
 * Paint both get their font from FittingFont, so measured and drawn lines agree.
 */
#include "platform/forms/Label.h"

#include "platform/runtime/Runtime.h"

namespace fjv::platform {

Label::Label(Form& form, std::string name, const Geometry& g, std::string text, FontSettings font)
    : Control(form, std::move(name), ControlKind::Label), text_(std::move(text)), font_(std::move(font)) {
  PlaceControl(*this, g);
}

const Font* Label::FittingFont() {
  const Font* font = font_.get(form().runtime().backend());
  if (!font || !font->Scalable()) return font;
  const Rect r = PixelRect();
  // Text and settings stay fixed after construction, so the fit depends on size alone. The initial
  // -1 by -1 matches no real size and forces the first fitting.
  if (fitted_for_ != Size{r.w, r.h}) {
    fitted_for_ = {r.w, r.h};
    smaller_.reset();
    constexpr int kSmallest = 6;
    const FontSettings& fs = font_.settings();
    const auto fits = [&](const Font& f) {
      return static_cast<int>(WrapWords(f, text_, r.w).size()) * f.Height() <= r.h;
    };
    // The current font is tested before a smaller one is opened: from 11 pixels, 10 is tried only
    // if 11 is too tall. At 6 the search ends, even if the text still overflows.
    for (int px = PointsToPixels(fs.points) - 1; px >= kSmallest && !fits(smaller_ ? *smaller_ : *font); --px)
      smaller_ = form().runtime().backend().OpenFont(fs.name, px, fs.bold);
  }
  return smaller_ ? smaller_.get() : font;
}

std::vector<Label::Line> Label::Layout() {
  std::vector<Line> out;
  const Font* font = FittingFont();
  if (!font) return out;
  const Rect r = PixelRect();
  int y = r.y;
  for (std::string& line : WrapWords(*font, text_, r.w)) {
    const int w = font->TextWidth(line);
    // In a label 100 wide, a line of 61 starts 19 pixels in.
    out.push_back({std::move(line), {r.x + (r.w - w) / 2, y}, w, font->Height()});
    y += font->Height();
  }
  return out;
}

void Label::Paint(Surface& client, const Rect& clip) {
  const Rect area = PixelRect().intersected(clip);
  if (area.empty()) return;
  const Font* font = FittingFont();
  if (!font) return;
  for (const Line& line : Layout()) font->Draw(client, line.text, line.at, kBlack, area);
}

}  // namespace fjv::platform
