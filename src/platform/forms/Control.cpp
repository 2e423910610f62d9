/*
 * Keeps a control registered with its form from construction to destruction and turns changes of
 * place or visibility into repaints. The single setters and Move all end in SetGeometry, which
 * checks, stores and then asks the form, through Changed, to recompose the affected pixels.
 */
#include "platform/forms/Control.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/machine/Errors.h"

namespace fjv::platform {

Control::Control(Form& form, std::string name, ControlKind kind) : form_(form), name_(std::move(name)), kind_(kind) {
  form_.AddControl(this);
}

Control::~Control() { form_.RemoveControl(this); }

void Control::RequirePlace() const {
  if (!HasPlace()) throw RuntimeError(err::kNotSupported, name_ + " has no position or size");
}

double Control::Left() const {
  RequirePlace();
  return left_;
}
double Control::Top() const {
  RequirePlace();
  return top_;
}
double Control::Width() const {
  RequirePlace();
  return width_;
}
double Control::Height() const {
  RequirePlace();
  return height_;
}
void Control::SetLeft(double v) { SetGeometry(v, top_, width_, height_); }
void Control::SetTop(double v) { SetGeometry(left_, v, width_, height_); }
void Control::SetWidth(double v) { SetGeometry(left_, top_, v, height_); }
void Control::SetHeight(double v) { SetGeometry(left_, top_, width_, v); }
void Control::Move(double left, double top) { SetGeometry(left, top, width_, height_); }

Rect Control::PixelRect() const {
  return {TwipsToPixels(left_), TwipsToPixels(top_), std::max(0, TwipsToPixels(width_)),
          std::max(0, TwipsToPixels(height_))};
}

void Control::SetGeometry(double left, double top, double width, double height) {
  RequirePlace();
  if (width < 0 || height < 0) throw RuntimeError(err::kInvalidArgument, name_ + ": negative size");
  // The old place is taken before the fields change and joined with the new one, so that what the
  // control uncovers is redrawn too. Both checks come earlier, so a rejected call leaves the
  // geometry as it was.
  const Rect before = PixelRect();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (visible_) Changed(before.united(PixelRect()));
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (HasPlace()) Changed(PixelRect());
}

void Control::Changed(const Rect& area) {
  // Changes made before loading need no repaint here, as Show repaints the whole client.
  if (form_.loaded()) form_.Repaint(area);
}

}  // namespace fjv::platform
