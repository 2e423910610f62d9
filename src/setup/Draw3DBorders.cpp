#include "setup/Draw3DBorders.h"

#include <cstdint>
#include <string>

#include "platform/runtime/Arith.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScopedValue.h"

namespace fjv {
namespace {

std::string FirstCharacter(const platform::Control& c) { return c.Tag.substr(0, 1); }

}  // namespace

void Draw3DBorders(platform::Form& f) {
  const platform::Color grey = platform::Rgb(128, 128, 128);
  const platform::Color black = platform::Rgb(0, 0, 0);
  const platform::Color white = platform::Rgb(255, 255, 255);

  // The form's line width comes back however the drawing ends.
  const platform::ScopedValue width(f.DrawWidth, 1);

  platform::Runtime& rt = f.runtime();
  const auto& children = f.Controls();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const platform::Control& c = *children[i];
    if (c.IsMenu()) continue;
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The frame in twips: the top and left edges one screen pixel outside the child, the
    // bottom and right edges on the first pixel after it.
    const auto frame = [&] {
      y1 = platform::CInt(c.Top() - rt.TwipsPerPixelY());
      x1 = platform::CInt(c.Left() - rt.TwipsPerPixelX());
      x2 = platform::CInt(c.Left() + c.Width());
      y2 = platform::CInt(c.Top() + c.Height());
    };
    if (FirstCharacter(c) == ".") {
      frame();
      f.Line(x1, y1, x2, y1, grey);
      f.Line(x1, y1, x1, y2, grey);
      f.Line(x1, y2, x2, y2, white);
      f.Line(x2, y1, x2, y2, white);
    } else if (FirstCharacter(c) == ",") {
      frame();
      f.Line(x1, y1, x2, y1, white);
      f.Line(x1, y1, x1, y2, white);
      f.Line(x1, y2, x2, y2, black);
      f.Line(x2, y1, x2, y2, black);
    } else if (FirstCharacter(c) == "-") {
      frame();
      f.Line(x1, y2, x2, y2, white);
      f.Line(x2, y1, x2, y2, white);
    }
  }
}

}  // namespace fjv
