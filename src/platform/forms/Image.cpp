/*
 * Draws the picture from the control's top-left corner, cut to its place, and moved one pixel in
 * when bordered. The border goes on last, so a picture reaching the edge cannot cover it.
 */
#include "platform/forms/Image.h"

#include "pixels/Outline.h"

namespace fjv::platform {

Image::Image(Form& form, std::string name, const Geometry& g, Picture picture, bool border)
    : Control(form, std::move(name), ControlKind::Image), picture_(std::move(picture)), border_(border) {
  PlaceControl(*this, g);
}

void Image::Paint(Surface& client, const Rect& clip) {
  const Rect r = PixelRect();
  const Rect area = r.intersected(clip);
  if (area.empty()) return;
  const int inset = border_ ? 1 : 0;
  if (!picture_.empty()) client.Draw(picture_.image(), {r.x + inset, r.y + inset}, area);
  if (border_) pixels::DrawOutline(client, r, kBlack, area);
}

}  // namespace fjv::platform
