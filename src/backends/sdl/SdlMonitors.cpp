/*
 * Asks the X server over SDL's own connection for the monitors and for notice of their changes.
 * The constructor sets display_ only once RandR is found; without it List returns nothing and
 * IsChange false. BlackBackground stands apart and needs no X11Monitors.
 */
#include "backends/sdl/SdlMonitors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace fjv::platform::sdl {

X11Monitors::X11Monitors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* d = info.info.x11.display;
  int error_base = 0;
  if (!XRRQueryExtension(d, &event_base_, &error_base)) return;
  display_ = d;
  root_ = DefaultRootWindow(d);
  XRRSelectInput(d, root_, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  // The server's word comes to us through SDL's queue.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::vector<SDL_Rect> X11Monitors::List() const {
  std::vector<SDL_Rect> out;
  if (!display_) return out;
  int n = 0;
  XRRMonitorInfo* m = XRRGetMonitors(static_cast<Display*>(display_), root_, True, &n);
  if (!m) return out;
  for (int i = 0; i < n; ++i) {
    const SDL_Rect r{m[i].x, m[i].y, m[i].width, m[i].height};
    // The rest keep the server's order: if the second of three is primary, the result is second,
    // first, third.
    if (m[i].primary) out.insert(out.begin(), r);
    else out.push_back(r);
  }
  XRRFreeMonitors(m);
  return out;
}

bool X11Monitors::IsChange(const SDL_Event& e) const {
  if (!display_ || e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const int type = e.syswm.msg->msg.x11.event.type;
  // Extension events are numbered from a base the server assigns; RRNotify covers both the crtc
  // and the output changes selected above.
  return type == event_base_ + RRScreenChangeNotify || type == event_base_ + RRNotify;
}

bool BlackBackground(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* d = info.info.x11.display;
  XSetWindowBackground(d, info.info.x11.window, BlackPixel(d, DefaultScreen(d)));
  // Setting the background alone repaints nothing; the clear does.
  XClearWindow(d, info.info.x11.window);
  XFlush(d);
  return true;
}

}  // namespace fjv::platform::sdl
