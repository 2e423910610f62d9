#pragma once
// The narrow interface between the program's runtime and the machine: a backend shows the
// windows' pixels, delivers input and time, and hosts the message box and the cursor.
// Everything else (surfaces, copies, forms, timers) is ours and the same on every backend.
#include <optional>
#include <string>

#include "platform/Pixels.h"

namespace fjv::platform {

using WindowId = int;

enum class WindowStyle {
  Saver,   // borderless, covering the screen
  Dialog,  // caption bar, fixed border
};

// Width of the window frame around the client area, in pixels.
struct FrameMetrics {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowSpec {
  WindowStyle style = WindowStyle::Dialog;
  std::string title;
  Rect client;                    // on the screen, in pixels
  const Surface* icon = nullptr;  // may be null
};

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, Char, MouseMove, MouseDown, MouseUp, Close, Expose };
  Kind kind = Kind::KeyDown;
  WindowId window = 0;
  int code = 0;    // key code (KeyDown/KeyUp) or character code (Char)
  int shift = 0;   // 1 shift, 2 control, 4 alt
  int x = 0, y = 0;  // pointer position in the window's client pixels
  int button = 0;  // 1 left, 2 right, 4 middle
};

// Key codes the runtime itself understands (the classic virtual-key numbers).
namespace key {
constexpr int kReturn = 13;
constexpr int kSpace = 32;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kMenu = 18;  // Alt
}  // namespace key
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::string name() const = 0;
  // The screen as the program sees it, in logical pixels.
  virtual Point ScreenSize() const = 0;
  virtual FrameMetrics Frame(WindowStyle style) const = 0;

  // Milliseconds since the start of the run on a monotonic clock.
  virtual long long NowMs() = 0;

  // The next input event that has arrived, without waiting.
  virtual std::optional<InputEvent> PollEvent() = 0;
  virtual bool EventPending() = 0;
  // Sleeps until `deadline` (on NowMs's clock) has come or an event has arrived, whichever
  // is first; without a deadline, until an event arrives.
  virtual void WaitUntil(std::optional<long long> deadline) = 0;

  virtual WindowId OpenWindow(const WindowSpec& spec) = 0;
  virtual void MoveWindow(WindowId id, const Rect& client) = 0;
  virtual void CloseWindow(WindowId id) = 0;
  // Shows the window's client pixels; only `dirty` changed since the last call.
  virtual void Present(WindowId id, const Surface& client, const Rect& dirty) = 0;

  virtual void SetCursorVisible(bool visible) = 0;
  // Shows a prompt with one OK button over `owner` and returns once the user dismissed it.
  virtual void MessageBox(const std::string& text, std::optional<WindowId> owner) = 0;

  // Names the display for the one-copy-per-user-and-display rule; "" means no such rule.
  virtual std::string InstanceKey() const = 0;

  // Closes every window and shows the cursor; called on every way out of the program.
  virtual void Shutdown() = 0;
};

}  // namespace fjv::platform
