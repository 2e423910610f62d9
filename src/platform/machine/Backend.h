#pragma once
// The one interface between the program's runtime and the machine. A backend brings exactly
// this, and nothing else:
//   - windows and presenting their pixels,
//   - input,
//   - time and waiting,
//   - the cursor,
//   - the instance lock (one copy of the program at a time),
//   - the program's folder, and how a file in it is found and read,
//   - text rasterising.
// Everything else (surfaces, the raster copy, forms, controls, timers, pictures, the trace) is
// the runtime's own, written in standard C++ and the same on every backend. A backend may end
// the run from any of these calls by throwing ProgramEnd (see Runtime.h for how a run ends).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/machine/FileReader.h"
#include "platform/machine/Pixels.h"
#include "platform/machine/Text.h"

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
  // A modal box's owner: the box stays above that window and takes the keyboard.
  std::optional<WindowId> owner;
};

// The frame of a dialog window on displays that draw it the program's way (or size theirs
// to match, so that a dialog's client area is the same everywhere).
constexpr FrameMetrics kDialogFrame{4, 22, 4, 4};

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, Char, MouseMove, MouseDown, MouseUp, Close, Expose };
  Kind kind = Kind::KeyDown;
  WindowId window = 0;
  int code = 0;      // key code (KeyDown/KeyUp) or character code (Char)
  int shift = 0;     // 1 shift, 2 control, 4 alt
  int x = 0, y = 0;  // pointer position in the window's client pixels
  int button = 0;    // 1 left, 2 right, 4 middle
};

// Key codes the runtime itself understands (the classic virtual-key numbers).
namespace key {
constexpr int kReturn = 13;
constexpr int kEscape = 27;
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
  virtual Size ScreenSize() const = 0;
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
  // Shows the window's client pixels; only `dirty` changed since the last call. `client` is the
  // form's own surface and stays where it is while the window is open: a backend may repaint
  // the window from it instead of keeping a copy. The surface holds in memory only the part
  // `client.stored()` (pixels at `client.at(x, y)`, rows `client.stride()` apart); everything
  // else is `client.fill()`, the form's background, which a backend paints as a plain colour.
  virtual void Present(WindowId id, const Surface& client, const Rect& dirty) = 0;
  // The same for several changed parts, apart from each other; by default one at a time.
  virtual void PresentRects(WindowId id, const Surface& client, std::span<const Rect> dirty) {
    for (const Rect& r : dirty) Present(id, client, r);
  }
  // Where the forms' surfaces keep what they store: memory the display reads directly, so
  // that presenting copies nothing; null for ordinary memory.
  virtual std::shared_ptr<pixels::PixelMemory> SurfaceMemory() { return nullptr; }

  virtual void SetCursorVisible(bool visible) = 0;
  // Where the system keeps the cursor's display counter itself (Windows), moves it one step up
  // (`show`) or down and returns its new value; the runtime's count is then the system's.
  // Elsewhere nothing, and the runtime counts alone and shows or hides through SetCursorVisible.
  virtual std::optional<int> StepCursorCount(bool /*show*/) { return std::nullopt; }
  // False when the program's own windows would be out of the user's sight and reach (the show
  // plays in a screen-saver host's window): a message box then goes to stderr.
  virtual bool CanShowDialogs() const = 0;

  // Takes the lock that lets one copy of the program run per user and display, held until the
  // backend goes. False only when another copy holds it; a backend without such a rule, or
  // one that cannot make the lock, lets the program run (true).
  virtual bool AcquireInstanceLock() = 0;

  // The folder of the program, where its pictures lie.
  virtual std::string ProgramFolder() const = 0;
  // The file the program means by `path`, written DOS-style (backslashes, any case), as a path
  // of this machine; where the file system tells cases apart a name is matched ignoring case.
  virtual std::string FindFile(const std::string& path) const = 0;
  // How the runtime reads a file it was asked to load (a picture): once, refusing at once what
  // is not a regular file.
  virtual const FileReader& Files() const = 0;

  // A font of `family` with an em of `pixels`; null when no font can be had (text then stays
  // undrawn).
  virtual std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) = 0;

  // Closes every window and shows the cursor; called on every way out of the program.
  virtual void Shutdown() = 0;
};

}  // namespace fjv::platform
