#include "platform/forms/CommandButton.h"

#include <cctype>

#include "pixels/Outline.h"
#include "platform/forms/Mnemonic.h"
#include "platform/runtime/Runtime.h"

namespace fjv::platform {

CommandButton::CommandButton(Form& form, std::string name, const Geometry& g, std::string caption,
                             std::function<void()> on_click)
    : Control(form, std::move(name), ControlKind::CommandButton),
      caption_(std::move(caption)),
      on_click_(std::move(on_click)) {
  PlaceControl(*this, g);
}

int CommandButton::AccessKey() const {
  const Mnemonic m = ParseMnemonic(caption_);
  if (m.underline == std::string::npos) return 0;
  return std::toupper(static_cast<unsigned char>(m.text[m.underline]));
}

void CommandButton::Click() {
  if (on_click_) on_click_();
}

void CommandButton::SetPressed(bool on) {
  if (on == pressed_) return;
  pressed_ = on;
  Changed(PixelRect());
}

void CommandButton::KeyDown(int code, int shift) {
  if (code == key::kReturn && Default) return Click();
  if (code == key::kSpace) {
    space_held_ = true;
    return SetPressed(true);
  }
  if ((shift & kAltMask) && AccessKey() != 0 && code == AccessKey()) Click();
}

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

void CommandButton::MouseMove(int /*button*/, int x, int y) {
  if (!mouse_held_) return;
  const Rect r = PixelRect();
  SetPressed(Rect{0, 0, r.w, r.h}.contains(x, y));
}

void CommandButton::MouseUp(int button, int x, int y) {
  if (button != 1 || !mouse_held_) return;
  mouse_held_ = false;
  const Rect r = PixelRect();
  const bool inside = Rect{0, 0, r.w, r.h}.contains(x, y);
  SetPressed(false);
  if (inside) Click();
}

namespace {

void HLine(Surface& s, int x, int y, int w, Color c, const Rect& clip) {
  s.Fill(Rect{x, y, w, 1}.intersected(clip), c);
}
void VLine(Surface& s, int x, int y, int h, Color c, const Rect& clip) {
  s.Fill(Rect{x, y, 1, h}.intersected(clip), c);
}

}  // namespace

// The push button of that desktop: a black outline with its corner pixels left out (two pixels
// thick on the default button), a white highlight one pixel wide at the top and left, a dark
// grey shadow two pixels wide at the bottom and right. Held down, the face goes flat with a
// shadow at the top and left and the caption moves one pixel right and down.
void CommandButton::Paint(Surface& client, const Rect& clip) {
  const Rect r = PixelRect();
  const Rect area = r.intersected(clip);
  if (area.empty() || r.w < 4 || r.h < 4) return;
  client.Fill(area, kLightGrey);
  HLine(client, r.x + 1, r.y, r.w - 2, kBlack, area);
  HLine(client, r.x + 1, r.bottom() - 1, r.w - 2, kBlack, area);
  VLine(client, r.x, r.y + 1, r.h - 2, kBlack, area);
  VLine(client, r.right() - 1, r.y + 1, r.h - 2, kBlack, area);
  Rect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  if (Default) {
    pixels::DrawOutline(client, inner, kBlack, area);
    inner = {inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2};
  }
  Rect face = inner;
  int shift = 0;
  if (pressed_) {
    HLine(client, inner.x, inner.y, inner.w, kGrey, area);
    VLine(client, inner.x, inner.y, inner.h, kGrey, area);
    face = {inner.x + 1, inner.y + 1, inner.w - 1, inner.h - 1};
    shift = 1;
  } else {
    HLine(client, inner.x, inner.y, inner.w - 1, kWhite, area);
    VLine(client, inner.x, inner.y, inner.h - 1, kWhite, area);
    HLine(client, inner.x + 1, inner.bottom() - 1, inner.w - 1, kGrey, area);
    HLine(client, inner.x + 2, inner.bottom() - 2, inner.w - 3, kGrey, area);
    VLine(client, inner.right() - 1, inner.y + 1, inner.h - 1, kGrey, area);
    VLine(client, inner.right() - 2, inner.y + 2, inner.h - 3, kGrey, area);
    face = {inner.x + 1, inner.y + 1, inner.w - 3, inner.h - 3};
  }

  const Font* font = font_.get(form().runtime().backend());
  if (!font) return;
  const Mnemonic m = ParseMnemonic(caption_);
  const int tw = font->TextWidth(m.text), th = font->Height();
  // Centred on the face as it is when up, so that holding the button moves the caption.
  const Rect up_face{inner.x + 1, inner.y + 1, inner.w - 3, inner.h - 3};
  const int tx = up_face.x + (up_face.w - tw) / 2 + shift;
  const int ty = up_face.y + (up_face.h - th) / 2 + shift;
  const Rect text_clip = face.intersected(area);
  font->Draw(client, m.text, {tx, ty}, kBlack, text_clip);
  if (m.underline != std::string::npos) {
    const int ux = tx + font->TextWidth(m.text.substr(0, m.underline));
    const int uw = font->TextWidth(m.text.substr(0, m.underline + 1)) - (ux - tx);
    HLine(client, ux, ty + font->Ascent() + 1, uw, kBlack, text_clip);
  }
  // The line's top row is the font's room for accents, which the mark may take.
  if (HasFocus()) pixels::DrawDottedOutline(client, Rect{tx - 2, ty + 1, tw + 4, th}.intersected(face), kBlack, area);
}

}  // namespace fjv::platform
