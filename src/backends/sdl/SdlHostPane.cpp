/*
 * Keeps a window of bounded size centred inside a host's window. Open creates it over a connection
 * of its own. Watch asks for the host's size changes on SDL's connection instead, since Follow
 * reads them from SDL's events. For the root window both ids are equal, which turns Watch and
 * Follow into no-ops.
 */
#include "backends/sdl/SdlHostPane.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {

// A host of 32767 x 32767 on a 1920 x 1080 screen gives 1920 x 1080 at (15423, 15843); a zero side
// still gives 1, as X refuses empty windows.
Rect PanePlace(Point host, Point screen) {
  const int w = std::clamp(host.x, 1, std::max(1, screen.x));
  const int h = std::clamp(host.y, 1, std::max(1, screen.y));
  return {(host.x - w) / 2, (host.y - h) / 2, w, h};
}

std::unique_ptr<HostPane> HostPane::Open(unsigned long host) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, host, &a)) {
    XCloseDisplay(d);
    return nullptr;
  }
  KeepRunningWhenLost(d);
  const Point screen{WidthOfScreen(a.screen), HeightOfScreen(a.screen)};
  if (host == a.root) return std::unique_ptr<HostPane>(new HostPane(d, host, host, screen));
  const Rect r = PanePlace({a.width, a.height}, screen);
  XSetWindowAttributes none{};
  const Window pane = XCreateWindow(d, host, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), 0,
                                    CopyFromParent, InputOutput, CopyFromParent, 0, &none);
  XMapWindow(d, pane);
  // The pane must exist on the server before another connection names its id.
  XSync(d, False);
  return std::unique_ptr<HostPane>(new HostPane(d, host, pane, screen));
}

HostPane::~HostPane() {
  auto* d = static_cast<Display*>(display_);
  // An equal id means the host's own window, which is not ours to destroy.
  if (pane_ != host_) {
    ForgetXWindow(pane_);
    XDestroyWindow(d, pane_);
  }
  XCloseDisplay(d);
}

void HostPane::Watch(SDL_Window* sdl_window) {
  if (pane_ == host_) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSelectInput(info.info.x11.display, host_, StructureNotifyMask);
  XFlush(info.info.x11.display);
}

void HostPane::Follow(const SDL_Event& e) {
  if (pane_ == host_ || e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type != ConfigureNotify || x.xconfigure.window != host_) return;
  const Rect r = PanePlace({x.xconfigure.width, x.xconfigure.height}, screen_);
  auto* d = static_cast<Display*>(display_);
  XMoveResizeWindow(d, pane_, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  XFlush(d);
}

}  // namespace fjv::platform::sdl
