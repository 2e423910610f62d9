#include "backends/sdl/SdlHostWindow.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Xlib reports errors to one handler per process; this one only notes that one came.
std::atomic<bool> g_x_error{false};
int NoteError(Display*, XErrorEvent*) {
  g_x_error = true;
  return 0;
}

// The few X calls this file makes, from the library loaded at run time.
class Xlib {
 public:
  Xlib() : lib_(SDL_LoadObject("libX11.so.6")) {
    if (!lib_) return;
    Load(open, "XOpenDisplay");
    Load(close, "XCloseDisplay");
    Load(default_root, "XDefaultRootWindow");
    Load(attributes, "XGetWindowAttributes");
    Load(set_handler, "XSetErrorHandler");
    Load(sync, "XSync");
    Load(select_input, "XSelectInput");
    Load(flush, "XFlush");
  }
  ~Xlib() {
    if (lib_) SDL_UnloadObject(lib_);
  }
  Xlib(const Xlib&) = delete;
  Xlib& operator=(const Xlib&) = delete;

  bool ok() const {
    return open && close && default_root && attributes && set_handler && sync && select_input && flush;
  }

  Display* (*open)(const char*) = nullptr;
  int (*close)(Display*) = nullptr;
  Window (*default_root)(Display*) = nullptr;
  Status (*attributes)(Display*, Window, XWindowAttributes*) = nullptr;
  ErrorHandler (*set_handler)(ErrorHandler) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  int (*select_input)(Display*, Window, long) = nullptr;
  int (*flush)(Display*) = nullptr;

 private:
  template <typename Fn>
  void Load(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(lib_, name));
  }

  void* lib_;
};

}  // namespace

std::optional<HostWindowInfo> FindHostWindow(unsigned long id, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<HostWindowInfo> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const Xlib x;
  if (!x.ok()) return fail("the X library (libX11.so.6) cannot be loaded");
  Display* d = x.open(nullptr);
  if (!d) return fail("no X display to find the window on");
  const Window w = id ? static_cast<Window>(id) : x.default_root(d);
  // A window id that names nothing must be an error of ours, not the end of the process.
  x.sync(d, False);
  g_x_error = false;
  const ErrorHandler previous = x.set_handler(NoteError);
  XWindowAttributes a{};
  const Status got = x.attributes(d, w, &a);
  x.sync(d, False);
  x.set_handler(previous);
  // The screen goes with the connection.
  const Point screen = got && !g_x_error ? Point{WidthOfScreen(a.screen), HeightOfScreen(a.screen)} : Point{};
  x.close(d);
  if (!got || g_x_error) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", id);
    return fail(std::string("there is no window ") + hex + " on the display");
  }
  if (a.c_class == InputOnly) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(w));
    return fail(std::string("the window ") + hex + " takes input only: nothing can be drawn in it");
  }
  // Another client may make the window any size: the show's screen in it is at most the
  // screen's (and so is the part of it drawn in, see SdlHostPane.h).
  return HostWindowInfo{static_cast<unsigned long>(w), {std::min(a.width, screen.x), std::min(a.height, screen.y)}};
}

void WatchHostWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const Xlib x;
  if (!x.ok()) return;
  x.select_input(info.info.x11.display, info.info.x11.window, ExposureMask | StructureNotifyMask);
  x.flush(info.info.x11.display);
}

void ReleaseHostWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Display* display = nullptr;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
  // SDL destroys only the X windows it made itself.
  SDL_DestroyWindow(window);
  const Xlib x;
  if (display && x.ok()) x.sync(display, False);
}

void TrapHostWindowErrors(unsigned long window) {
  TakeErrorsAsHostGone(window);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool HostWindowGone() { return HostGoneErrorSeen(); }

bool HostWindowDestroyed(const SDL_Event& e, unsigned long window) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == window;
}

}  // namespace fjv::platform::sdl
