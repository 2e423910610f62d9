/*
 * Shows a picture over a background colour in one of two modes. With auto-redraw on, hDC hands out
 * image_, and Paint copies it to the client, so what was drawn survives a repaint. With it off,
 * hDC hands out the form's client surface itself, and the next Paint covers the drawing with
 * background and picture. In both modes AfterDraw has to follow the drawing, so that the form
 * learns what changed.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Forms.h"
#include "platform/runtime/Runtime.h"

namespace fjv::platform {

PictureBox::PictureBox(Form& form, std::string name, const Settings& s)
    : Control(form, std::move(name), ControlKind::PictureBox), back_color_(s.back_color), auto_redraw_(s.auto_redraw) {
  SetGeometry(s.left, s.top, s.width, s.height);
  SetVisible(s.visible);
  if (auto_redraw_) RedrawImage();
}

void PictureBox::RedrawImage() {
  const Rect r = PixelRect();
  // The image holds the picture's own pixels until something draws on it.
  image_ = Surface::Blank(r.w, r.h, back_color_);
  if (!picture_.empty()) image_.Draw(picture_.image(), {0, 0});
}

void PictureBox::SetPicture(const Picture& p) {
  picture_ = p;
  // A new picture starts the image afresh: whatever was drawn on the old one is lost.
  if (auto_redraw_) RedrawImage();
  if (Visible()) Changed(PixelRect());
}

void PictureBox::SetBackColor(Color c) {
  back_color_ = c;
  if (auto_redraw_) RedrawImage();
  if (Visible()) Changed(PixelRect());
}

void PictureBox::SetAutoRedraw(bool on) {
  // Setting the same value again must not reach RedrawImage, which would wipe what has been drawn
  // on the image.
  if (on == auto_redraw_) return;
  auto_redraw_ = on;
  if (on) RedrawImage();
  else image_ = Surface();
}

void PictureBox::ZOrder(int position) {
  if (position == 0) form().BringToFront(this);
  else form().SendToBack(this);
  if (Visible()) Changed(PixelRect());
}

DeviceContext PictureBox::hDC() {
  if (auto_redraw_) {
    // A persistent image follows the box's size, keeping what it holds.
    const Rect r = PixelRect();
    if (image_.width() != r.w || image_.height() != r.h) image_.Resize(r.w, r.h, back_color_);
    return {&image_, {0, 0}, image_.bounds(), this};
  }
  const Rect r = PixelRect();
  const bool on_screen = Visible() && form().loaded();
  // Drawing starts at the box's corner on the shared client surface. A hidden box, or one on a
  // form not loaded, gets an empty rectangle in place of its visible part.
  return {&form().client(), {r.x, r.y}, on_screen ? r.intersected(form().client().bounds()) : Rect{}, this};
}

void PictureBox::BeforeCopy(std::string_view dst, int x, int y, int w, int h, std::string_view src, int sx, int sy) {
  Trace& trace = form().runtime().trace();
  if (!trace.active()) return;
  trace.Emit("bitblt", {{"dst", std::string(dst)},
                        {"x", x},
                        {"y", y},
                        {"w", w},
                        {"h", h},
                        {"src", std::string(src)},
                        {"sx", sx},
                        {"sy", sy}});
}

void PictureBox::AfterDraw(const Rect& area) {
  if (area.empty()) return;
  const Rect r = PixelRect();
  if (auto_redraw_) {
    // Here the area counts from the image's corner: with the box at (10, 20), an area at (3, 4) is
    // reported at (13, 24).
    if (Visible()) Changed(area.translated(r.x, r.y).intersected(r));
    return;
  }
  form().MarkDirty(area);
  // Here the area is already in client pixels and the drawing is in place. Painting this box again
  // would cover it, so only what lies above is repainted.
  form().RepaintAbove(this, area);
}

void PictureBox::Paint(Surface& client, const Rect& clip) {
  const Rect r = PixelRect();
  const Rect area = r.intersected(clip);
  if (area.empty()) return;
  if (auto_redraw_) {
    if (image_.width() != r.w || image_.height() != r.h) image_.Resize(r.w, r.h, back_color_);
    client.Draw(image_, {r.x, r.y}, area);
    return;
  }
  // The background only where the picture leaves it: filling under the picture too could let
  // the client drop its pixels, only to take new memory for the picture at once.
  const Rect covered = picture_.empty() ? Rect{} : picture_.image().bounds().translated(r.x, r.y).intersected(area);
  Rect rest[4];
  // For a 60 by 50 picture in the corner of a 100 by 80 box, this fills the 5000 pixels beside and
  // below it.
  for (int i = 0, n = pixels::Subtract(area, covered, rest); i < n; ++i) client.Fill(rest[i], back_color_);
  if (!covered.empty()) client.Draw(picture_.image(), {r.x, r.y}, covered);
}

}  // namespace fjv::platform
