#include "backends/sdl/SdlXErrors.h"

#include <SDL_syswm.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace fjv::platform::sdl {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);
using IOErrorExitHandler = void (*)(Display*, void*);

// The X library's handlers take no argument of ours, so what they note lives here, for the
// process. Only the thread that talks to the display runs them; the atomics keep the other
// threads' reads defined.
struct XState {
  void* lib = nullptr;  // kept loaded for the life of the process: the handlers are in use
  int (*error_text)(Display*, int, char*, int) = nullptr;
  void (*set_exit_handler)(Display*, IOErrorExitHandler, void*) = nullptr;
  // Windows of ours destroyed lately; X ids are not handed out again soon.
  std::array<std::atomic<unsigned long>, 32> destroyed{};
  std::atomic<unsigned> next_destroyed{0};
  std::atomic<unsigned long> host_window{0};
  std::atomic<bool> host_gone{false};
  std::array<std::atomic<Display*>, 4> watched{};  // connections that outlive their loss
  std::atomic<bool> lost{false};
  std::mutex failure_mutex;
  std::string failure;  // the first error that ends the program
};

XState& State() {
  static XState state;
  return state;
}

bool Destroyed(unsigned long id) {
  if (id == 0) return false;
  for (const auto& d : State().destroyed)
    if (d.load() == id) return true;
  return false;
}

bool Watched(Display* d) {
  for (const auto& w : State().watched)
    if (w.load() == d) return true;
  return false;
}

int OnError(Display* d, XErrorEvent* e) {
  XState& s = State();
  switch (JudgeXError(e->error_code, e->resourceid, s.host_window.load(), Destroyed(e->resourceid))) {
    case XErrorMeaning::WindowGone: return 0;
    case XErrorMeaning::HostGone: s.host_gone = true; return 0;
    case XErrorMeaning::Fatal: break;
  }
  char text[160] = "";
  if (s.error_text) s.error_text(d, e->error_code, text, sizeof text);
  char message[320];
  std::snprintf(message, sizeof message,
                "fjordvue: the X server refused a request: %s (error %d, request %d.%d, resource 0x%lx)", text,
                e->error_code, e->request_code, e->minor_code, e->resourceid);
  const std::lock_guard lock(s.failure_mutex);
  if (s.failure.empty()) s.failure = message;
  return 0;
}

void KeepRunning(Display*, void*) {}

int OnConnectionLost(Display* d) {
  XState& s = State();
  s.lost = true;
  // KeepRunning follows; SDL goes on with a dead connection until the backend ends the run.
  if (Watched(d)) return 0;
  // Another connection (one of our own short ones, or SDL's second one) that lost its server: Xlib exits when this returns.
  static constexpr char kMessage[] = "fjordvue: the display connection was lost\n";
  std::fwrite(kMessage, 1, sizeof kMessage - 1, stderr);
  return 0;
}

}  // namespace

XErrorMeaning JudgeXError(int code, unsigned long resource, unsigned long host_window, bool ours_destroyed) {
  const bool no_such_window = code == BadWindow || code == BadDrawable;
  // Requests about a window of ours may still be on their way when it is destroyed (an answer
  // to a message for a dialog just closed, say).
  if (ours_destroyed && (no_such_window || code == BadMatch)) return XErrorMeaning::WindowGone;
  // The host's window is the only one a hosted show touches, and SDL's questions about it do
  // not always name it (a coordinate translation names none).
  if (host_window && (resource == host_window || no_such_window)) return XErrorMeaning::HostGone;
  return XErrorMeaning::Fatal;
}

void InstallXErrorHandlers() {
  XState& s = State();
  if (s.lib) return;
  s.lib = SDL_LoadObject("libX11.so.6");
  if (!s.lib) return;
  const auto set_error = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(SDL_LoadFunction(s.lib, "XSetErrorHandler"));
  const auto set_io = reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(SDL_LoadFunction(s.lib, "XSetIOErrorHandler"));
  s.error_text = reinterpret_cast<int (*)(Display*, int, char*, int)>(SDL_LoadFunction(s.lib, "XGetErrorText"));
  // Older libraries have none; there a lost connection still ends through Xlib's exit.
  s.set_exit_handler = reinterpret_cast<void (*)(Display*, IOErrorExitHandler, void*)>(
      SDL_LoadFunction(s.lib, "XSetIOErrorExitHandler"));
  SDL_ClearError();  // a missing function is no error of the program's
  if (set_error) set_error(OnError);
  if (set_io) set_io(OnConnectionLost);
}

void KeepRunningWhenLost(Display* display) {
  XState& s = State();
  if (!s.set_exit_handler || !display || Watched(display)) return;
  for (auto& w : s.watched) {
    Display* empty = nullptr;
    if (w.compare_exchange_strong(empty, display)) {
      s.set_exit_handler(display, KeepRunning, nullptr);
      return;
    }
  }
}

void WatchXConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) KeepRunningWhenLost(info.info.x11.display);
}

void ForgetXWindow(unsigned long x_window) {
  XState& s = State();
  s.destroyed[s.next_destroyed++ % s.destroyed.size()] = x_window;
}

void ForgetXWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) ForgetXWindow(info.info.x11.window);
}

void TakeErrorsAsHostGone(unsigned long window) { State().host_window = window; }

bool HostGoneErrorSeen() { return State().host_gone; }

bool XConnectionLost() { return State().lost; }

std::string XFailure() {
  XState& s = State();
  if (s.lost) return "fjordvue: the display connection was lost";
  const std::lock_guard lock(s.failure_mutex);
  return s.failure;
}

}  // namespace fjv::platform::sdl
