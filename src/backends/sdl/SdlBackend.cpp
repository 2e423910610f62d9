#include "backends/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "platform/DosPath.h"
#include "platform/Errors.h"
#include "platform/InputQueue.h"
#include "backends/freetype/FreeTypeText.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/InstanceLock.h"
#include "backends/posix/ProgramFolder.h"
#include "backends/posix/SignalWatcher.h"
#include "backends/posix/Wait.h"
#include "platform/Scale.h"
#include "backends/sdl/SdlCovers.h"
#include "backends/sdl/SdlDisplays.h"
#include "backends/sdl/SdlHostWindow.h"
#include "backends/sdl/SdlKeys.h"
#include "backends/sdl/SdlSessionBus.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SdlXErrors.h"
#include "backends/sdl/SdlXServer.h"
#include "backends/sdl/SdlXResources.h"

// Last: it brings X11's macros.
#include <SDL_syswm.h>

namespace fjv::platform {
namespace {

using Clock = std::chrono::steady_clock;
using sdl::SdlWindow;

// Below this much time left the wait stops watching the queue and sleeps to the exact moment,
// which the millisecond timeout of the queue's wait cannot hit.
constexpr auto kFinalSleep = std::chrono::microseconds(1500);

// The longest the queue's wait sleeps at once, in milliseconds: on a lost connection SDL's
// wait goes on to its end, and only then can the program learn of the loss.
constexpr int kLostWatch = 250;

// The descriptor of the X connection `window` lives on; -1 when it is not an X window.
int ConnectionFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

// The host's window, when the show plays in one.
struct Host {
  unsigned long window = 0;  // 0: not hosted
  Point screen;              // the logical screen the show sees in it
};

class SdlBackend final : public PumpedBackend {
 public:
  SdlBackend(int zoom, Rect device_screen, Uint32 signal_event, Host host)
      : zoom_(zoom), device_screen_(device_screen), signal_event_(signal_event), host_(host),
        start_(Clock::now()) {}

  ~SdlBackend() override {
    covers_.Clear();
    windows_.clear();
    posix::StopSignalEvents();
    if (sdl::XConnectionLost()) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  std::string name() const override { return "sdl"; }

  Point ScreenSize() const override {
    if (hosted()) return host_.screen;
    return {device_screen_.w / zoom_, device_screen_.h / zoom_};
  }

  FrameMetrics Frame(WindowStyle style) const override {
    return style == WindowStyle::Dialog ? kDialogFrame : FrameMetrics{};
  }

  long long NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  void WaitUntil(std::optional<long long> deadline) override {
    const auto target = start_ + std::chrono::milliseconds(deadline.value_or(0));
    // On X the wait sleeps on the connection itself: SDL's own wait wakes four times a second.
    if (const int x_fd = XConnectionFd(); x_fd >= 0 || hosted()) {
      WaitOnDescriptors(x_fd, deadline ? std::optional(target) : std::nullopt);
      return;
    }
    while (queue_.empty()) {
      int timeout_ms = kLostWatch;
      if (deadline) {
        const auto left = target - Clock::now();
        if (left <= Clock::duration::zero()) return;
        if (left <= kFinalSleep) {
          std::this_thread::sleep_until(target);
          return;
        }
        timeout_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left - kFinalSleep).count());
        timeout_ms = std::clamp(timeout_ms, 1, kLostWatch);
      }
      SDL_Event e;
      const auto asked = Clock::now();
      const bool got = SDL_WaitEventTimeout(&e, timeout_ms);
      EndOnXFailure();
      if (got) Translate(e);
      else if (!deadline && Clock::now() - asked < std::chrono::milliseconds(kLostWatch / 2))
        throw ProgramEnd{1, std::string("fjordvue: waiting for input failed: ") + SDL_GetError()};
    }
  }

  // The X connection the windows live on; -1 with no window on X.
  int XConnectionFd() const {
    for (const auto& [id, w] : windows_)
      if (const int fd = ConnectionFd(w->handle()); fd >= 0) return fd;
    return -1;
  }

  // Blocks on the X connection and the signal watcher (see posix/Wait.h).
  void WaitOnDescriptors(int x_fd, std::optional<Clock::time_point> target) {
    for (Pump(); queue_.empty(); Pump()) {
      if (target && Clock::now() >= *target) return;
      posix::WaitReadable(x_fd, posix::SignalWakeFd(), target);
    }
  }

  WindowId OpenWindow(const WindowSpec& spec) override {
    auto w = std::make_unique<SdlWindow>(spec, zoom_, device_screen_, host_.window);
    if (!w->handle()) throw ProgramEnd{1, std::string("fjordvue: cannot open a window: ") + SDL_GetError()};
    const bool saver = spec.style == WindowStyle::Saver;
    if (spec.owner)
      if (auto it = windows_.find(*spec.owner); it != windows_.end()) w->StayAbove(*it->second);
    sdl::WatchXConnection(w->handle());
    const WindowId id = Add(std::move(w));
    // The show is the first monitor's (SDL lists the primary first); the others turn black.
    if (saver && !hosted()) covers_.Cover(windows_.at(id)->handle(), 0);
    // The cursor state belongs to the windows; a new one must take it up.
    if (!hosted()) SDL_ShowCursor(cursor_visible_ ? SDL_ENABLE : SDL_DISABLE);
    return id;
  }

  void MoveWindow(WindowId id, const Rect& client) override {
    if (auto it = windows_.find(id); it != windows_.end()) it->second->Move(client);
  }

  void CloseWindow(WindowId id) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    if (it->second->style() == WindowStyle::Saver) covers_.Clear();
    by_sdl_id_.erase(it->second->sdl_id());
    windows_.erase(it);
    std::erase(order_, id);
  }

  void Present(WindowId id, const Surface& client, const Rect& dirty) override {
    PresentRects(id, client, std::span(&dirty, 1));
  }

  void PresentRects(WindowId id, const Surface& client, std::span<const Rect> dirty) override {
    if (auto it = windows_.find(id); it != windows_.end()) it->second->Present(client, dirty);
  }

  void SetCursorVisible(bool visible) override {
    cursor_visible_ = visible;
    if (!hosted()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

  // A box would open beneath the host's window, out of sight and out of reach, and the saver
  // would wait on it until the host gave up.
  bool CanShowDialogs() const override { return !hosted(); }

  bool AcquireInstanceLock() override { return lock_.Acquire(posix::PrivateLockDirectory(), InstanceKey()); }

  std::string ProgramFolder() const override {
    return program_folder_.empty() ? posix::ExecutableDirectory() : program_folder_;
  }
  // Linux file systems tell cases apart; the program's names are DOS names.
  std::string FindFile(const std::string& path) const override { return ResolveDosPath(path); }
  const FileReader& Files() const override { return given_files_ ? *given_files_ : files_; }

  // Where the pictures are and how they are read, as the program's main() found them.
  void UseFolder(std::string folder, const FileReader* files) {
    program_folder_ = std::move(folder);
    given_files_ = files;
  }

  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override {
    return text_.OpenFont(family, pixels, bold);
  }

  // Names the display for the one-copy-per-user-and-display rule.
  std::string InstanceKey() const {
    // The host's settings preview and the saver itself may run side by side.
    if (hosted()) return DisplayKey() + "/window:" + std::to_string(host_.window);
    return DisplayKey();
  }

  std::string DisplayKey() const {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "x11") {
      const char* display = std::getenv("DISPLAY");
      // One copy per server, however DISPLAY spells it; by the name where the server keeps no token.
      if (const std::string server = sdl::X11ServerIdentity(); !server.empty()) return "x11-server:" + server;
      return "x11:" + X11DisplayName(display ? display : "");
    }
    return driver + ":";
  }

  void Shutdown() override {
    // The cursor first: the user is back and should see it while the windows go.
    cursor_visible_ = true;
    if (!hosted() && !sdl::XConnectionLost()) SDL_ShowCursor(SDL_ENABLE);
    covers_.Clear();
    windows_.clear();
    by_sdl_id_.clear();
    order_.clear();
    queue_.clear();
  }

 private:
  bool hosted() const { return host_.window != 0; }

  WindowId Add(std::unique_ptr<SdlWindow> w) {
    const WindowId id = next_id_++;
    by_sdl_id_[w->sdl_id()] = id;
    windows_[id] = std::move(w);
    order_.push_back(id);
    return id;
  }

  void Pump() override {
    EndOnSignal();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
    EndOnXFailure();
    if (hosted() && sdl::HostWindowGone()) EndHostGone();
  }

  // The host stopping the saver is its normal end, by the signal it sent.
  static void EndOnSignal() {
    if (const int sig = posix::TakeSignal(); sig != 0) throw ProgramEnd{0, {}, sig};
  }

  // An X error that is not about a window gone, or the connection lost, is noted where it
  // happens (inside Xlib) and ends the run here.
  static void EndOnXFailure() {
    if (std::string why = sdl::XFailure(); !why.empty()) throw ProgramEnd{1, std::move(why)};
  }

  // The host is done with the show, even if its signal has not come (yet).
  [[noreturn]] static void EndHostGone() { throw ProgramEnd{0, "fjordvue: the host's window is gone"}; }

  std::optional<WindowId> Find(Uint32 sdl_id) const {
    if (auto it = by_sdl_id_.find(sdl_id); it != by_sdl_id_.end()) return it->second;
    return std::nullopt;
  }

  // Keys go to the window that has the keyboard; failing that, to the newest window.
  std::optional<WindowId> KeyWindow(Uint32 sdl_id) const {
    if (auto id = Find(sdl_id)) return id;
    if (order_.empty()) return std::nullopt;
    return order_.back();
  }

  void Push(InputEvent::Kind kind, WindowId id, int code, int shift, Point at = {}, int button = 0) {
    queue_.Push({kind, id, code, shift, at.x, at.y, button});
  }

  static bool IsInput(Uint32 type) {
    return type >= SDL_KEYDOWN && type < SDL_JOYAXISMOTION;  // keyboard, text and mouse
  }

  static int Button(Uint8 b) {
    switch (b) {
      case SDL_BUTTON_LEFT: return 1;
      case SDL_BUTTON_RIGHT: return 2;
      case SDL_BUTTON_MIDDLE: return 4;
      default: return 0;
    }
  }

  static int Buttons(Uint32 state) {
    return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0) |
           ((state & SDL_BUTTON_MMASK) ? 4 : 0);
  }

  void Translate(const SDL_Event& e) {
    using K = InputEvent::Kind;
    if (e.type == signal_event_) EndOnSignal();
    // Under a host, keys and the pointer are the host's to watch: it ends the show by signal.
    if (hosted() && IsInput(e.type)) return;
    if (hosted() && (sdl::HostWindowDestroyed(e, host_.window) || sdl::HostWindowGone())) EndHostGone();
    if (hosted() && e.type == SDL_SYSWMEVENT)
      for (auto& [id, w] : windows_) w->HostEvent(e);
    switch (e.type) {
      case SDL_QUIT:
        // Windows closing never quits (see the hints); this is the display itself going away.
        throw ProgramEnd{1, "fjordvue: the display connection was lost"};
      case SDL_KEYDOWN: {
        const auto id = KeyWindow(e.key.windowID);
        if (!id) break;
        const int vk = sdl::VirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
        const int shift = sdl::ShiftState(e.key.keysym.mod);
        Push(K::KeyDown, *id, vk, shift);
        if (const int c = sdl::KeyChar(vk, shift)) Push(K::Char, *id, c, shift);
        break;
      }
      case SDL_KEYUP: {
        const auto id = KeyWindow(e.key.windowID);
        if (!id) break;
        Push(K::KeyUp, *id, sdl::VirtualKey(e.key.keysym.sym, e.key.keysym.scancode), sdl::ShiftState(e.key.keysym.mod));
        break;
      }
      case SDL_TEXTINPUT: {
        const auto id = KeyWindow(e.text.windowID);
        if (!id) break;
        for (const int c : sdl::TextChars(e.text.text))
          if (c != 0) Push(K::Char, *id, c, sdl::ShiftState(SDL_GetModState()));
        break;
      }
      case SDL_MOUSEMOTION: {
        if (covers_.Owns(e.motion.windowID)) {
          CoverMotion(e);
          break;
        }
        const auto id = Find(e.motion.windowID);
        if (!id) break;
        Push(K::MouseMove, *id, 0, sdl::ShiftState(SDL_GetModState()), windows_.at(*id)->ToClient(e.motion.x, e.motion.y),
             Buttons(e.motion.state));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const auto id = Find(e.button.windowID);
        const int b = Button(e.button.button);
        if (!id || !b) break;
        Push(e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, *id, 0, sdl::ShiftState(SDL_GetModState()),
             windows_.at(*id)->ToClient(e.button.x, e.button.y), b);
        break;
      }
      case SDL_DISPLAYEVENT:
      case SDL_SYSWMEVENT:
        // The server may have rebuilt the screen's pixels: the show's windows are shown again too.
        if (covers_.Watch(e))
          for (auto& [id, w] : windows_) w->Refresh();
        break;
      case SDL_WINDOWEVENT: {
        if (covers_.Owns(e.window.windowID)) {
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            covers_.Refresh(e.window.windowID);
          break;
        }
        const auto id = Find(e.window.windowID);
        if (!id) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Push(K::Close, *id, 0, 0); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: windows_.at(*id)->Refresh(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // The keys belong to the show while it is the program's only window: a window that
            // opens beneath it (a notification) must not take them away.
            if (!hosted() && order_.size() == 1 && windows_.at(*id)->style() == WindowStyle::Saver)
              SDL_SetWindowInputFocus(windows_.at(*id)->handle());
            break;
          default: break;
        }
        break;
      }
      default:
        // The wheel, like the buttons, is not movement: it reaches nobody.
        break;
    }
  }

  // The pointer over another monitor moves on the saver window's coordinates, so that a step
  // across monitors counts like any other.
  void CoverMotion(const SDL_Event& e) {
    const auto at = covers_.ToDesktop(e.motion.windowID, e.motion.x, e.motion.y);
    for (const auto& [id, w] : windows_) {
      if (!at || w->style() != WindowStyle::Saver) continue;
      int wx = 0, wy = 0;
      SDL_GetWindowPosition(w->handle(), &wx, &wy);
      Push(InputEvent::Kind::MouseMove, id, 0, sdl::ShiftState(SDL_GetModState()), w->ToClient(at->x - wx, at->y - wy),
           Buttons(e.motion.state));
      return;
    }
  }

  sdl::SdlCovers covers_;
  int zoom_;
  Rect device_screen_;
  Uint32 signal_event_;
  Host host_;
  Clock::time_point start_;
  std::map<WindowId, std::unique_ptr<SdlWindow>> windows_;
  std::map<Uint32, WindowId> by_sdl_id_;
  std::vector<WindowId> order_;  // opening order
  WindowId next_id_ = 1;
  bool cursor_visible_ = true;
  posix::InstanceLock lock_;
  freetype::FreeTypeText text_;
  PosixFileReader files_;
  std::string program_folder_;
  const FileReader* given_files_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string* error) {
  // The queue's termination events replace SDL's own signal handling.
  posix::BlockTerminationSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A screen saver must not keep the system's own blanking and power saving away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Nor may the show shrink away when a notification takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Windows get the system's own framebuffer (shared memory on X11): no OpenGL probe at the
  // first frame, and only the changed rectangles travel to the screen.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* chosen_driver = sdl::ChosenVideoDriver();
  if (!chosen_driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, sdl::kWindowSystems);
  sdl::InstallXErrorHandlers();
  sdl::GoWithoutAStartedBus();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (error)
      *error = chosen_driver ? SDL_GetError() : sdl::NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    posix::UnblockTerminationSignals();
    return nullptr;
  }
  SDL_Rect bounds{};
  Host host;
  if (options.host) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::optional<sdl::HostWindowInfo> found;
    if (driver != "x11") {
      if (error) *error = "a host's window needs the X11 display, not '" + driver + "'";
    } else {
      found = sdl::FindHostWindow(options.host_window, error);
    }
    if (!found) {
      SDL_Quit();
      posix::UnblockTerminationSignals();
      return nullptr;
    }
    host.window = found->id;
    bounds = {0, 0, found->size.x, found->size.y};
    sdl::TrapHostWindowErrors(host.window);
    // Taking drops would mark the host's window as a drop target.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
  } else if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    if (error) *error = std::string("no screen: ") + SDL_GetError();
    SDL_Quit();
    posix::UnblockTerminationSignals();
    return nullptr;
  }
  const Uint32 signal_event = SDL_RegisterEvents(1);
  if (signal_event != static_cast<Uint32>(-1))
    posix::WatchTerminationSignals([signal_event] {
      SDL_Event e{};
      e.type = signal_event;
      SDL_PushEvent(&e);
    });
  else posix::UnblockTerminationSignals();

  double desktop_scale = 0;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "x11") {
    desktop_scale = GdkScale(std::getenv("GDK_SCALE"));
    if (desktop_scale == 0) desktop_scale = XftScale(sdl::X11ResourceString());
  }
  int zoom = ChooseZoom(options.zoom, {bounds.w, bounds.h}, desktop_scale);
  if (host.window) {
    const HostScreen screen = ChooseHostScreen(options.zoom, {bounds.w, bounds.h}, desktop_scale);
    zoom = screen.zoom;
    host.screen = screen.logical;
  }
  auto backend = std::make_unique<SdlBackend>(zoom, Rect{bounds.x, bounds.y, bounds.w, bounds.h}, signal_event, host);
  backend->UseFolder(options.program_folder, options.files);
  return backend;
}

}  // namespace fjv::platform
