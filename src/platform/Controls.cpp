/*
 * Runs the push button's input handling and paints the dialog controls onto the form's client
 * surface. Each constructor passes its geometry through one helper that uses the ordinary setters.
 * Key and mouse handlers record which input holds the button, and SetPressed requests a repaint
 * only when the state really changes. A click runs the stored handler, if there is one.
 */
#include "platform/Controls.h"

#include <cctype>

namespace fjv::platform {

// The strips lie inside `r`, hence the `- 1` on the far edges. Each is clipped separately, so a
// partial repaint draws only the true edges and never a line along the clip.
void DrawOutline(Surface& s, const Rect& r, Color c, const Rect& clip) {
  if (r.empty()) return;
  s.Fill(Rect{r.x, r.y, r.w, 1}.intersected(clip), c);
  s.Fill(Rect{r.x, r.bottom() - 1, r.w, 1}.intersected(clip), c);
  s.Fill(Rect{r.x, r.y, 1, r.h}.intersected(clip), c);
  s.Fill(Rect{r.right() - 1, r.y, 1, r.h}.intersected(clip), c);
}

namespace {
template <class C>
void Place(C& c, const Geometry& g) {
  c.Move(g.left, g.top);
  c.SetWidth(g.width);
  c.SetHeight(g.height);
}
}  // namespace

// ---------------------------------------------------------------------------------------------

CommandButton::CommandButton(Form& form, std::string name, const Geometry& g, std::string caption,
                             std::function<void()> on_click)
    : Control(form, std::move(name), ControlKind::CommandButton), caption_(std::move(caption)),
      on_click_(std::move(on_click)) {
  Place(*this, g);
}

// "&Close" gives 67, the upper-case 'C', which matches the key code of that letter. 0 means no
// access key: there is no ampersand, or it is the last character.
int CommandButton::AccessKey() const {
  const auto amp = caption_.find('&');
  if (amp == std::string::npos || amp + 1 >= caption_.size()) return 0;
  return std::toupper(static_cast<unsigned char>(caption_[amp + 1]));
}

void CommandButton::Click() {
  if (on_click_) on_click_();
}

void CommandButton::SetPressed(bool on) {
  if (on == pressed_) return;
  pressed_ = on;
  Changed(PixelRect());
}

// Return clicks on the way down, while space only arms the button and KeyUp clicks. Alt sets bit 4
// in `shift`, so Alt with code 67 clicks "&Close".
void CommandButton::KeyDown(int code, int shift) {
  if (code == key::kReturn) return Click();
  if (code == key::kSpace) {
    space_held_ = true;
    return SetPressed(true);
  }
  if ((shift & kAltMask) && AccessKey() != 0 && code == AccessKey()) Click();
}

// Without `space_held_`, a space pressed elsewhere and released here would click. The pressed
// state is cleared before the handler runs.
void CommandButton::KeyUp(int code, int /*shift*/) {
  if (code != key::kSpace || !space_held_) return;
  space_held_ = false;
  SetPressed(false);
  Click();
}

void CommandButton::MouseDown(int button, int /*x*/, int /*y*/) {
  if (button != 1) return;
  mouse_held_ = true;
  SetPressed(true);
}

// Positions are in the button's own pixels, so the test rectangle starts at 0, 0. Leaving it lifts
// the button but keeps the hold, and coming back presses it again.
void CommandButton::MouseMove(int /*button*/, int x, int y) {
  if (!mouse_held_) return;
  const Rect r = PixelRect();
  SetPressed(Rect{0, 0, r.w, r.h}.contains(x, y));
}

// Letting go outside the button cancels the click.
void CommandButton::MouseUp(int button, int x, int y) {
  if (button != 1 || !mouse_held_) return;
  mouse_held_ = false;
  const Rect r = PixelRect();
  const bool inside = Rect{0, 0, r.w, r.h}.contains(x, y);
  SetPressed(false);
  if (inside) Click();
}

void CommandButton::Paint(Surface& client, const Rect& clip) {
  const Rect r = PixelRect();
  const Rect area = r.intersected(clip);
  if (area.empty()) return;
  client.Fill(area, kLightGrey);
  DrawOutline(client, r, kBlack, area);
}

// ---------------------------------------------------------------------------------------------

Label::Label(Form& form, std::string name, const Geometry& g, std::string text, Font font)
    : Control(form, std::move(name), ControlKind::Label), text_(std::move(text)), font_(std::move(font)) {
  Place(*this, g);
}

void Label::Paint(Surface& /*client*/, const Rect& /*clip*/) {}

// ---------------------------------------------------------------------------------------------

Image::Image(Form& form, std::string name, const Geometry& g, Picture picture, bool border)
    : Control(form, std::move(name), ControlKind::Image), picture_(std::move(picture)), border_(border) {
  Place(*this, g);
}

// With a border the picture starts one pixel in. The outline comes last so that it stays on top of
// a picture reaching the right or bottom edge.
void Image::Paint(Surface& client, const Rect& clip) {
  const Rect r = PixelRect();
  const Rect area = r.intersected(clip);
  if (area.empty()) return;
  const int inset = border_ ? 1 : 0;
  if (!picture_.empty()) client.Draw(picture_.image(), {r.x + inset, r.y + inset}, area);
  if (border_) DrawOutline(client, r, kBlack, area);
}

// ---------------------------------------------------------------------------------------------

Shape::Shape(Form& form, std::string name, const Geometry& g, Color border_color)
    : Control(form, std::move(name), ControlKind::Shape), border_color_(border_color) {
  Place(*this, g);
}

// Only the border is drawn; whatever lies inside it stays visible.
void Shape::Paint(Surface& client, const Rect& clip) { DrawOutline(client, PixelRect(), border_color_, clip); }

}  // namespace fjv::platform
