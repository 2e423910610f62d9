/*
 * Composes a form's client surface in layers: the background or persistent image, the form's own
 * drawing, then the controls. Repaint rebuilds one rectangle that way and adds it to the dirty
 * list, which Present later hands to the backend. Load creates the surface and runs the load
 * handler, Show also opens the window, and Unload closes it and stops the timers. HandleInput
 * takes events the other way, to the form's handlers and to the focused, pressed or pointed-at
 * control.
 */
#include "platform/forms/Forms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pixels/Line.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScopedValue.h"

namespace fjv::platform {

Form::Form(Runtime& rt, std::string name, const Settings& s)
    : rt_(rt), name_(std::move(name)), settings_(s), left_(s.left), top_(s.top), width_(s.width), height_(s.height) {}

// Controls that are members of a derived form are destroyed before this runs and have already
// taken themselves off the lists. After an Unload both conditions are false, so the runtime is not
// told twice.
Form::~Form() {
  if (window_) rt_.backend().CloseWindow(*window_);
  if (loaded_) rt_.FormUnloaded(this);
}

void Form::AddControl(Control* c) {
  controls_.push_back(c);
  // Controls defined first lie on top of those defined after them.
  if (c->Windowed()) stacking_.insert(stacking_.begin(), c);
}

void Form::RemoveControl(Control* c) {
  std::erase(controls_, c);
  std::erase(stacking_, c);
  // Input is sent through these two pointers, so neither may outlive the control.
  if (focus_ == c) focus_ = nullptr;
  if (pressed_ == c) pressed_ = nullptr;
}

Rect Form::ClientRect() const {
  const FrameMetrics f = rt_.backend().Frame(settings_.style);
  return {TwipsToPixels(left_) + f.left, TwipsToPixels(top_) + f.top,
          std::max(0, TwipsToPixels(width_) - f.left - f.right),
          std::max(0, TwipsToPixels(height_) - f.top - f.bottom)};
}

void Form::SetLeft(double v) {
  left_ = v;
  GeometryChanged(false);
}
void Form::SetTop(double v) {
  top_ = v;
  GeometryChanged(false);
}
void Form::SetWidth(double v) {
  width_ = v;
  GeometryChanged(true);
}
void Form::SetHeight(double v) {
  height_ = v;
  GeometryChanged(true);
}

void Form::SetWindowState(platform::WindowState s) {
  window_state_ = s;
  if (s != platform::WindowState::Maximized) return;
  left_ = 0;
  top_ = 0;
  width_ = rt_.ScreenWidth();
  height_ = rt_.ScreenHeight();
  GeometryChanged(true);
}

void Form::GeometryChanged(bool resized) {
  // Before loading, the new values are only stored; Load sizes the surface from them.
  if (!loaded_) return;
  if (resized) {
    const Rect r = ClientRect();
    client_.Resize(r.w, r.h, settings_.back_color);
    if (!image_.empty()) image_.Resize(r.w, r.h, settings_.back_color);
  }
  if (window_) rt_.backend().MoveWindow(*window_, ClientRect());
  if (resized) RepaintAll();
}

void Form::Load() {
  if (loaded_) return;
  // Set before the handler runs, so that Form_Load can already draw and a nested Load returns at
  // once.
  loaded_ = true;
  const Rect r = ClientRect();
  client_ = Surface::Blank(r.w, r.h, settings_.back_color, rt_.backend().SurfaceMemory());
  image_ = Surface();
  focus_ = nullptr;
  // The first control in definition order that can take the focus gets it.
  for (Control* c : controls_)
    if (c->CanFocus() && !focus_) focus_ = c;
  rt_.FormLoaded(this);
  Form_Load();
}

void Form::Show() {
  Load();
  if (window_) return;
  window_ = rt_.backend().OpenWindow(
      {settings_.style, settings_.caption, ClientRect(), settings_.icon, settings_.owner});
  rt_.trace().Emit("form", {{"name", name_},
                            {"action", std::string("show")},
                            {"left", std::llround(left_)},
                            {"top", std::llround(top_)},
                            {"width", std::llround(width_)},
                            {"height", std::llround(height_)}});
  RepaintAll();
  Present();
}

void Form::Unload() {
  if (!loaded_) return;
  rt_.trace().Emit("form", {{"name", name_}, {"action", std::string("unload")}});
  for (Control* c : controls_)
    if (auto* t = dynamic_cast<Timer*>(c)) t->SetEnabled(false);
  if (window_) rt_.backend().CloseWindow(*window_);
  window_.reset();
  loaded_ = false;
  rt_.FormUnloaded(this);
}

void Form::Repaint(const Rect& area) {
  if (!loaded_) return;
  const Rect r = area.intersected(client_.bounds());
  if (r.empty()) return;
  if (settings_.auto_redraw && !image_.empty()) {
    client_.Draw(image_, {0, 0}, r);
  } else {
    // The box painted over most of the area writes every pixel of its part itself: filling
    // there too could let the client drop the pixels it holds, only to take them anew.
    Rect rest[4];
    // Subtract leaves at most four rectangles around the box. With no shown picture box the part
    // is empty and the whole area is filled.
    for (int i = 0, n = pixels::Subtract(r, BoxOver(r), rest); i < n; ++i) client_.Fill(rest[i], settings_.back_color);
  }
  // The flag stops a repaint caused inside Form_Paint from calling the handler again; such a
  // repaint still fills the background and paints the controls.
  if (!settings_.auto_redraw && !painting_) {
    // Without a persistent image the form's own drawing is redone by its paint handler.
    const ScopedValue painting(painting_, true);
    paint_clip_ = r;
    Form_Paint();
  }
  // Comes after the form's own drawing, so that the controls cover it.
  PaintControls(r);
  MarkDirty(r);
}

Rect Form::BoxOver(const Rect& area) const {
  Rect best;
  for (const Control* c : stacking_) {
    if (c->kind() != ControlKind::PictureBox || !c->Visible()) continue;
    const Rect part = c->PixelRect().intersected(area);
    // The areas are multiplied as long long to avoid int overflow. Of two equal parts the first,
    // lower in the stacking, is kept.
    if (static_cast<long long>(part.w) * part.h > static_cast<long long>(best.w) * best.h) best = part;
  }
  return best;
}

// Without from_above everything shown is painted, graphical controls first, since windowed ones
// cover them. With it, only the windowed controls stacked above that one are.
void Form::PaintControls(const Rect& area, const Control* from_above) {
  if (!from_above) {
    for (Control* c : controls_)
      if (!c->Windowed() && c->HasPlace() && c->Visible()) c->Paint(client_, area);
  }
  bool above = from_above == nullptr;
  for (Control* c : stacking_) {
    if (above && c->Visible()) c->Paint(client_, area);
    // Set after the paint test, so that from_above itself is not painted again.
    if (c == from_above) above = true;
  }
}

void Form::RepaintAbove(const Control* c, const Rect& area) { PaintControls(area, c); }

void Form::BringToFront(Control* c) {
  std::erase(stacking_, c);
  stacking_.push_back(c);
}

void Form::SendToBack(Control* c) {
  std::erase(stacking_, c);
  stacking_.insert(stacking_.begin(), c);
}

void Form::Line(double x1, double y1, double x2, double y2, Color c) {
  if (!loaded_) return;
  const int px = TwipsToPixels(x1), py = TwipsToPixels(y1);
  const int qx = TwipsToPixels(x2), qy = TwipsToPixels(y2);
  // A persistent image is all background until the form first draws on itself.
  if (settings_.auto_redraw && image_.empty())
    image_ = Surface::Blank(client_.width(), client_.height(), settings_.back_color);
  Surface& target = settings_.auto_redraw ? image_ : client_;
  // Inside the paint handler a line may touch only the area being recomposed, as pixels outside it
  // may belong to controls that this pass does not repaint.
  const Rect clip = painting_ && !settings_.auto_redraw ? paint_clip_ : target.bounds();
  const Rect touched = pixels::DrawLine(target, {px, py}, {qx, qy}, DrawWidth, c, clip);
  // A line on the persistent image reaches the client by a repaint, which puts the controls back
  // over it. A line drawn straight on the client only needs to be marked.
  if (settings_.auto_redraw) Repaint(touched);
  else MarkDirty(touched);
}

void Form::Present() {
  if (!window_ || dirty_.empty()) return;
  // The list is taken over and emptied before presenting. Clear is needed because a moved-from
  // list need not be empty.
  const RectList d = std::move(dirty_);
  dirty_.Clear();
  if (rt_.trace().active()) {
    long long pixels = 0;
    for (const Rect& r : d.rects()) pixels += static_cast<long long>(r.w) * r.h;
    rt_.trace().Emit("present",
                     {{"form", name_}, {"rects", static_cast<long long>(d.rects().size())}, {"pixels", pixels}});
  }
  rt_.backend().PresentRects(*window_, client_, d.rects());
}

Control* Form::WindowedAt(int x, int y) const {
  // The stacking runs back to front, so searching from its end finds the topmost control. Hidden
  // and disabled ones are passed over, and the pointer reaches what lies beneath.
  for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
    Control* c = *it;
    if (c->Visible() && c->Enabled() && c->PixelRect().contains(x, y)) return c;
  }
  return nullptr;
}

void Form::HandleInput(const InputEvent& ev) {
  using K = InputEvent::Kind;
  const auto twips = [](int px) { return static_cast<float>(px * kTwipsPerPixel); };
  const auto local = [](const Control* c, int& x, int& y) {
    const Rect r = c->PixelRect();
    x -= r.x;
    y -= r.y;
  };
  switch (ev.kind) {
    case K::KeyDown:
      if (settings_.key_preview) Form_KeyDown(static_cast<std::int16_t>(ev.code), static_cast<std::int16_t>(ev.shift));
      // The form's handler may have unloaded the form, as Escape does in the message box; the key
      // then goes no further.
      if (focus_ && loaded_) focus_->KeyDown(ev.code, ev.shift);
      break;
    case K::KeyUp:
      if (focus_) focus_->KeyUp(ev.code, ev.shift);
      break;
    case K::Char:
      if (settings_.key_preview) Form_KeyPress(static_cast<std::int16_t>(ev.code));
      if (focus_ && loaded_) focus_->KeyChar(ev.code);
      break;
    case K::MouseMove: {
      // A pressed control keeps getting movements when the pointer leaves it, which lets a button
      // pop up outside its edge and go down again on return.
      Control* c = pressed_ ? pressed_ : WindowedAt(ev.x, ev.y);
      if (settings_.mouse_preview || !c)
        Form_MouseMove(static_cast<std::int16_t>(ev.button), static_cast<std::int16_t>(ev.shift), twips(ev.x),
                       twips(ev.y));
      if (c && loaded_) {
        int x = ev.x, y = ev.y;
        local(c, x, y);
        c->MouseMove(ev.button, x, y);
      }
      break;
    }
    case K::MouseDown:
      if (Control* c = WindowedAt(ev.x, ev.y)) {
        pressed_ = c;
        // A click on a picture box leaves the focus where it was.
        if (c->CanFocus()) focus_ = c;
        int x = ev.x, y = ev.y;
        local(c, x, y);
        c->MouseDown(ev.button, x, y);
      }
      break;
    case K::MouseUp:
      if (Control* c = pressed_) {
        // The hold ends before the control is told, so that whatever its click handler starts
        // finds no control still holding the mouse.
        pressed_ = nullptr;
        int x = ev.x, y = ev.y;
        local(c, x, y);
        c->MouseUp(ev.button, x, y);
      }
      break;
    case K::Close: Form_QueryClose(); break;
    case K::Expose: RepaintAll(); break;
  }
}

}  // namespace fjv::platform
