#pragma once
// One of the program's windows on the X server, and the pixels in it. It repaints an expose from
// the form's own surface, which it was last shown (no copy of its own). The saver window covers
// its monitor above every other window; a dialog is decorated by the window manager at a fixed
// size; a cover is a black window of the server's own background over another monitor; in a
// host's window the show draws in a pane of its own inside the host's (see PanePlace), scaled
// down when the window is too small for it.
#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/machine/Backend.h"
#include "platform/machine/Scale.h"
#include "backends/x11/XPresent.h"

namespace fjv::platform::x11 {

class Connection;

// The pane's place in a host window of size `host`, when the screen is `screen`: as large as
// the host's window, never larger than the screen, centred (any client may make the host's
// window any size).
Rect PanePlace(Point host, Point screen);

class XWindow {
 public:
  enum class Kind { Saver, Dialog, Cover, Hosted };

  // A saver window over `screen` (device pixels), a dialog at its client place, a cover over
  // `screen`; `show` says how the logical screen lies on `screen`. `owner` is the X window a box
  // stays above.
  XWindow(Connection& x, Staging& staging, Kind kind, const WindowSpec& spec, const ShowScreen& show, Rect screen,
          xcb_window_t owner = XCB_WINDOW_NONE);
  // The show in the host's window `host` (the root window is drawn in itself).
  XWindow(Connection& x, Staging& staging, xcb_window_t host, Point host_size);
  ~XWindow();
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  xcb_window_t id() const { return window_; }
  xcb_window_t host() const { return host_; }
  Kind kind() const { return kind_; }
  Rect place() const { return place_; }  // on the screen (the pane: in the host's window)

  void Move(const Rect& client);
  // Takes the parts `dirty` of `client` and shows them.
  void Present(const Surface& client, std::span<const Rect> dirty) {
    Hold(client, dirty);
    SendHeld();
  }
  // Takes the parts `dirty` of `client`, to show them with those that follow (SendHeld). A
  // surface not shown before is shown whole at once.
  void Hold(const Surface& client, std::span<const Rect> dirty);
  void SendHeld();
  bool holding() const { return !held_.empty(); }
  // Shows the whole of the surface last presented again (an expose).
  void Refresh();
  // The host's window changed size: the pane follows.
  void FollowHost(Point host_size);
  // Asks for the keyboard (retried when the server refuses it for a moment).
  void Focus();
  // The client pixel under a pointer position given in the window's coordinates.
  Point ToClient(int x, int y) const;
  // The window's cursor: none (inherit) or `cursor`.
  void SetCursor(xcb_cursor_t cursor);

 private:
  void SetProperties(const WindowSpec& spec, xcb_window_t owner);
  FramePlacement Place() const;
  // A dialog's place on the screen for its client place in logical pixels.
  Rect DialogPlace(const Rect& client) const;
  Size FrameSize() const { return shown_ ? shown_->size() : frame_size_; }

  Connection& x_;
  Kind kind_;
  int zoom_;
  Point logical_;        // the logical screen
  bool smooth_ = false;  // the logical screen scaled smoothly over the whole device screen
  Rect screen_;
  Rect place_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  xcb_window_t host_ = XCB_WINDOW_NONE;  // the host's window, for a pane
  bool own_window_ = true;               // false where the show draws in the root itself
  Size frame_size_;
  const Surface* shown_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  RectList held_;  // of shown_, not yet sent
};

}  // namespace fjv::platform::x11
