#pragma once
// Forms and their controls: windows defined as data, with geometry in twips, events delivered
// by the runtime inside a yield, and pixels composed onto our own surfaces.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Pixels.h"
#include "platform/Picture.h"
#include "platform/Twips.h"

namespace fjv::platform {

class Runtime;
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

class PictureBox : public Control, public CopyObserver {
 public:
  struct Settings {
    double left = 0, top = 0, width = 0, height = 0;
    Color back_color = kBlack;
    bool visible = true;
    bool auto_redraw = false;  // the persistent image
  };
  PictureBox(Form& form, std::string name, const Settings& s);

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& p);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);
  bool AutoRedraw() const { return auto_redraw_; }
  void SetAutoRedraw(bool on);
  // 0 brings the box to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position);

  // The drawing surface for the raster copy, as it is now.
  DeviceContext hDC();
  // The raster copy's word on what it does to this box's surface: traced, then shown.
  std::string_view CopyName() const override { return name(); }
  void BeforeCopy(std::string_view dst, int x, int y, int w, int h, std::string_view src, int sx,
                  int sy) override;
  void AfterDraw(const Rect& area) override;

  void Paint(Surface& client, const Rect& clip) override;

 private:
  void RedrawImage();
  Color back_color_;
  Picture picture_;
  bool auto_redraw_;
  Surface image_;  // the persistent image, when on
};

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, std::function<void()> on_tick);
  ~Timer() override;

  bool Enabled() const { return running_; }
  void SetEnabled(bool on) override;
  long Interval() const { return interval_; }
  void SetInterval(long ms);

  void Paint(Surface&, const Rect&) override {}

  // For the runtime.
  std::optional<long long> deadline() const { return deadline_; }
  void Fire(long long now);
  void Restart();

 private:
  void Report();
  std::function<void()> on_tick_;
  bool running_ = false;
  long interval_ = 0;
  std::optional<long long> deadline_;
};

class Form {
 public:
  struct Settings {
    std::string caption;
    Color back_color = kLightGrey;
    double left = 0, top = 0, width = 0, height = 0;  // whole window, twips
    WindowStyle style = WindowStyle::Dialog;
    bool auto_redraw = false;
    bool key_preview = false;
    // The form's own mouse handler sees every pointer movement over it, whichever child lies
    // under the pointer.
    bool mouse_preview = false;
    const Surface* icon = nullptr;
    // A modal box's: the window it belongs to, which it stays above.
    std::optional<WindowId> owner;
  };
  Form(Runtime& rt, std::string name, const Settings& s);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Runtime& runtime() const { return rt_; }
  const std::string& name() const { return name_; }
  const std::string& Caption() const { return settings_.caption; }

  // Geometry of the whole window, in twips of the screen.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  int WindowState() const { return window_state_; }
  // 2 maximises: the window then covers the whole screen.
  void SetWindowState(int s);

  void Load();    // creates the form and runs its load handler, without showing it
  void Show();    // loads it if need be and shows it, not modal
  void Unload();  // destroys the window; its controls keep their settings
  bool loaded() const { return loaded_; }
  bool shown() const { return window_.has_value(); }

  const std::vector<Control*>& Controls() const { return controls_; }

  // Straight line in twips from (x1, y1) to (x2, y2), both ends drawn, DrawWidth pixels wide.
  void Line(double x1, double y1, double x2, double y2, Color c);
  int DrawWidth = 1;
  int ScaleMode = 1;  // 1: twips

  // Event handlers; the defaults do nothing.
  virtual void Form_Load() {}
  virtual void Form_KeyDown(std::int16_t /*KeyCode*/, std::int16_t /*Shift*/) {}
  virtual void Form_KeyPress(std::int16_t /*KeyAscii*/) {}
  virtual void Form_MouseMove(std::int16_t /*Button*/, std::int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
  virtual void Form_Paint() {}
  // The window manager asks the window to close; by default it unloads.
  virtual void Form_QueryClose() { Unload(); }

  // For controls and the runtime.
  Rect ClientRect() const;  // client area on the screen, in pixels
  Surface& client() { return client_; }
  const Surface& client() const { return client_; }
  std::optional<WindowId> window() const { return window_; }
  void AddControl(Control* c);
  void RemoveControl(Control* c);
  void Repaint(const Rect& area);  // recomposes `area` of the client from the form and its controls
  void RepaintAll() { Repaint(client_.bounds()); }
  void MarkDirty(const Rect& area) { dirty_.Add(area.intersected(client_.bounds())); }
  void RepaintAbove(const Control* c, const Rect& area);  // after a direct draw under siblings
  void BringToFront(Control* c);
  void SendToBack(Control* c);
  void Present();
  void HandleInput(const InputEvent& ev);
  Control* Focus() const { return focus_; }

 private:
  void GeometryChanged(bool resized);
  void PaintControls(const Rect& area, const Control* from_above = nullptr);
  Control* WindowedAt(int x, int y) const;

  Runtime& rt_;
  std::string name_;
  Settings settings_;
  double left_, top_, width_, height_;
  int window_state_ = 0;
  bool loaded_ = false;
  std::optional<WindowId> window_;
  Surface client_;
  Surface image_;                     // the persistent image, once the form draws on itself
  std::vector<Control*> controls_;    // definition order
  std::vector<Control*> stacking_;    // windowed controls, back to front
  Control* focus_ = nullptr;
  Control* pressed_ = nullptr;        // the windowed control holding the mouse
  RectList dirty_;                    // changed since last shown
  bool painting_ = false;
  Rect paint_clip_;
};

}  // namespace fjv::platform
