#pragma once
// Forms: windows defined as data, with geometry in twips, events delivered by the runtime
// inside a yield, and pixels composed onto our own surfaces from the form and its controls.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/machine/Backend.h"
#include "platform/machine/Pixels.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/Twips.h"

namespace fjv::platform {

class Runtime;

// A form's window state; a maximised window covers the whole screen.
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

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
  platform::WindowState WindowState() const { return window_state_; }
  void SetWindowState(platform::WindowState s);

  void Load();    // creates the form and runs its load handler, without showing it
  void Show();    // loads it if need be and shows it, not modal
  void Unload();  // destroys the window; its controls keep their settings
  bool loaded() const { return loaded_; }
  bool shown() const { return window_.has_value(); }

  const std::vector<Control*>& Controls() const { return controls_; }

  // Straight line in twips from (x1, y1) to (x2, y2), both ends drawn, DrawWidth pixels wide.
  void Line(double x1, double y1, double x2, double y2, Color c);
  int DrawWidth = 1;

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
  // The largest part of `area` under a shown picture box, which paints every pixel of its own.
  Rect BoxOver(const Rect& area) const;
  Control* WindowedAt(int x, int y) const;

  Runtime& rt_;
  std::string name_;
  Settings settings_;
  double left_, top_, width_, height_;
  platform::WindowState window_state_ = platform::WindowState::Normal;
  bool loaded_ = false;
  std::optional<WindowId> window_;
  Surface client_;
  Surface image_;                   // the persistent image, once the form draws on itself
  std::vector<Control*> controls_;  // definition order
  std::vector<Control*> stacking_;  // windowed controls, back to front
  Control* focus_ = nullptr;
  Control* pressed_ = nullptr;  // the windowed control holding the mouse
  RectList dirty_;              // changed since last shown
  bool painting_ = false;
  Rect paint_clip_;
};

}  // namespace fjv::platform
