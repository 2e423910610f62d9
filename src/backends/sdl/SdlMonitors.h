#pragma once
// The desktop's monitors as the X server has them now. SDL reads its list of displays once, at
// start, and does not follow monitors switched on or off later; the saver must.
#include <SDL.h>

#include <vector>

namespace fjv::platform::sdl {

class X11Monitors {
 public:
  // Watches the X server behind `window` for monitor changes; does nothing off X11.
  explicit X11Monitors(SDL_Window* window);

  bool active() const { return display_ != nullptr; }
  // Every monitor's rectangle on the desktop, the primary first; empty off X11.
  std::vector<SDL_Rect> List() const;
  // True for the event by which the X server says its monitors changed.
  bool IsChange(const SDL_Event& e) const;

 private:
  void* display_ = nullptr;  // Xlib's Display
  unsigned long root_ = 0;
  int event_base_ = 0;
};

// Gives an X window a black background of the server's own, so that it shows black the moment
// it is mapped or exposed, whether or not a frame of ours has reached it yet, and paints it so
// now. False, doing nothing, off X11.
bool BlackBackground(SDL_Window* window);

}  // namespace fjv::platform::sdl
