#pragma once
// What every control of a form has: a name, a place in twips on its form, visibility, and the
// input that reaches it.
#include <string>

#include "platform/machine/Pixels.h"
#include "platform/runtime/Twips.h"

namespace fjv::platform {

class Form;

enum class ControlKind { PictureBox, Timer, Label, Image, Shape, CommandButton };

class Control {
 public:
  Control(Form& form, std::string name, ControlKind kind);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Form& form() const { return form_; }

  // Geometry in twips, relative to the form's client area. Controls without a place (a timer)
  // raise the run-time error when asked.
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top);
  Rect PixelRect() const;  // in the form's client pixels

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v) { enabled_ = v; }

  std::string Tag;
  bool IsMenu() const { return false; }  // the program has no menus

  // Windowed controls have a window of their own: they cover graphical ones, are stacked
  // among themselves and catch the pointer.
  bool Windowed() const { return kind_ == ControlKind::PictureBox || kind_ == ControlKind::CommandButton; }
  bool HasPlace() const { return kind_ != ControlKind::Timer; }
  bool CanFocus() const { return kind_ == ControlKind::CommandButton; }
  virtual void Paint(Surface& client, const Rect& clip) = 0;

  // Input reaching the control (pointer positions in the control's own pixels).
  virtual void KeyDown(int /*code*/, int /*shift*/) {}
  virtual void KeyUp(int /*code*/, int /*shift*/) {}
  virtual void KeyChar(int /*code*/) {}
  virtual void MouseDown(int /*button*/, int /*x*/, int /*y*/) {}
  virtual void MouseUp(int /*button*/, int /*x*/, int /*y*/) {}
  virtual void MouseMove(int /*button*/, int /*x*/, int /*y*/) {}

 protected:
  void Changed(const Rect& area);  // repaints `area` (client pixels) of the form
  void SetGeometry(double left, double top, double width, double height);

 private:
  void RequirePlace() const;
  Form& form_;
  std::string name_;
  ControlKind kind_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace fjv::platform
