#pragma once
// The part of a host's window that the show draws in. SDL's frame for a window is as large as
// the window, and any client may make the host's window any size (32767 x 32767 pixels would be
// a frame of 4 GB): so the show draws in a window of its own inside the host's, as large as the
// host's but never larger than the screen, centred in it. It takes neither input nor a cursor
// of its own: both stay the host's.
#include <SDL.h>

#include <memory>

#include "platform/Pixels.h"

namespace fjv::platform::sdl {

// The pane's place in a host window of size `host`, when the screen is `screen`.
Rect PanePlace(Point host, Point screen);

class HostPane {
 public:
  // The pane in the X window `host`; the root window, which is the screen, is drawn in itself.
  // Null when the host's window cannot be found.
  static std::unique_ptr<HostPane> Open(unsigned long host);
  ~HostPane();
  HostPane(const HostPane&) = delete;
  HostPane& operator=(const HostPane&) = delete;

  // The X window to draw in.
  unsigned long window() const { return pane_; }
  // Once SDL has `sdl_window` for the pane: tells SDL's connection when the host's window
  // changes size or is destroyed.
  void Watch(SDL_Window* sdl_window);
  // Follows the host's window when `e` reports its new size.
  void Follow(const SDL_Event& e);

 private:
  HostPane(void* display, unsigned long host, unsigned long pane, Point screen)
      : display_(display), host_(host), pane_(pane), screen_(screen) {}

  void* display_;  // the pane's own connection, which the pane lives as long as
  unsigned long host_;
  unsigned long pane_;
  Point screen_;
};

}  // namespace fjv::platform::sdl
