#include "backends/x11/X11Backend.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/machine/DosPath.h"
#include "platform/machine/Errors.h"
#include "platform/machine/FramePacer.h"
#include "platform/machine/InputQueue.h"
#include "platform/machine/Keys.h"
#include "platform/machine/MonitorCovers.h"
#include "platform/machine/Scale.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/ProgramFolder.h"
#include "backends/posix/SignalWatcher.h"
#include "backends/posix/Wait.h"
#include "backends/x11/XConnection.h"
#include "backends/x11/XCursor.h"
#include "backends/x11/XErrors.h"
#include "backends/x11/XHost.h"
#include "backends/x11/XInstance.h"
#include "backends/x11/XKeys.h"
#include "backends/x11/XMonitors.h"
#include "backends/x11/XPresent.h"
#include "backends/x11/XWindow.h"

namespace fjv::platform {
namespace {

using Clock = std::chrono::steady_clock;
using x11::XWindow;
using K = InputEvent::Kind;

constexpr long long kGrabRetryMs = 100;
// How long the connection, found with nothing to read, is taken to have nothing still.
constexpr auto kFreshEmpty = std::chrono::milliseconds(1);

struct Host {
  xcb_window_t window = XCB_WINDOW_NONE;  // none: not hosted
  Point size;                             // its size when the show started
  Size screen;                            // the logical screen the show sees in it
};

class X11Backend final : public PumpedBackend {
 public:
  X11Backend(std::unique_ptr<x11::Connection> x, ShowScreen show, Rect device_screen, Host host,
             std::shared_ptr<TextRasteriser> text)
      : x_(std::move(x)),
        staging_(*x_),
        keyboard_(*x_),
        monitors_(*x_),
        pacer_(monitors_.RefreshRate()),
        cursor_(*x_),
        show_(show),
        device_screen_(device_screen),
        host_(host),
        text_(std::move(text)),
        start_(Clock::now()) {
    xcb_flush(x_->c());
  }

  ~X11Backend() override {
    posix::StopSignalEvents();
    Shutdown();
    staging_.Disconnect();
  }

  std::string name() const override { return "x11"; }

  Size ScreenSize() const override {
    if (hosted()) return host_.screen;
    return show_.logical;
  }

  FrameMetrics Frame(WindowStyle style) const override {
    return style == WindowStyle::Dialog ? kDialogFrame : FrameMetrics{};
  }

  long long NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  void WaitUntil(std::optional<long long> deadline) override {
    if (Holding() && pacer_.SendBeforeWait(deadline)) SendHeld();
    const auto target = start_ + std::chrono::milliseconds(deadline.value_or(0));
    for (Pump(); queue_.empty(); Pump()) {
      if (deadline && Clock::now() >= target) return;
      xcb_flush(x_->c());
      const bool readable = posix::WaitReadable(x_->fd(), posix::SignalWakeFd(),
                                                deadline ? std::optional(target) : std::nullopt);
      found_empty_ = readable ? Clock::time_point{} : Clock::now();
    }
  }

  WindowId OpenWindow(const WindowSpec& spec) override {
    std::unique_ptr<XWindow> w;
    if (spec.style == WindowStyle::Saver && hosted()) {
      w = std::make_unique<XWindow>(*x_, staging_, host_.window, host_.size);
    } else {
      const bool saver = spec.style == WindowStyle::Saver;
      xcb_window_t owner = XCB_WINDOW_NONE;
      if (spec.owner)
        if (auto it = windows_.find(*spec.owner); it != windows_.end()) owner = it->second->id();
      w = std::make_unique<XWindow>(*x_, staging_, saver ? XWindow::Kind::Saver : XWindow::Kind::Dialog, spec, show_,
                                    device_screen_, owner);
      if (owner) wants_focus_.push_back(w->id());
      if (saver) wants_focus_.push_back(w->id());
      if (!cursor_visible_) w->SetCursor(cursor_.invisible());
    }
    const WindowId id = next_id_++;
    const bool saver = spec.style == WindowStyle::Saver;
    windows_[id] = std::move(w);
    order_.push_back(id);
    // Keys down already when the program's first window opens are no presses. Later ones are
    // judged when the keyboard comes (FocusIn): asked now, a key pressed for a window of ours
    // whose press is still on its way would be taken for one held before.
    if (!hosted() && windows_.size() == 1) keyboard_.TakeHeldKeys();
    if (saver && !hosted()) {
      // The show is the first monitor's (the primary); the others turn black.
      show_monitor_ = device_screen_;
      monitors_.Watch();
      UpdateCovers();
    }
    xcb_flush(x_->c());
    EndOnFailure();
    return id;
  }

  void MoveWindow(WindowId id, const Rect& client) override {
    if (auto it = windows_.find(id); it != windows_.end()) it->second->Move(client);
  }

  void CloseWindow(WindowId id) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    if (it->second->kind() == XWindow::Kind::Saver) {
      Ungrab();
      covers_.clear();
      show_monitor_.reset();
    }
    destroyed_.Add(it->second->id());
    std::erase(wants_focus_, it->second->id());
    windows_.erase(it);
    std::erase(order_, id);
    xcb_flush(x_->c());
  }

  void Present(WindowId id, const Surface& client, const Rect& dirty) override {
    PresentRects(id, client, std::span(&dirty, 1));
  }

  void PresentRects(WindowId id, const Surface& client, std::span<const Rect> dirty) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    it->second->Hold(client, dirty);
    if (pacer_.SendNow(NowMs())) SendHeld();
  }

  bool Holding() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second->holding(); });
  }

  void SendHeld() {
    for (auto& [id, w] : windows_) w->SendHeld();
    pacer_.Sent(NowMs());
  }

  std::shared_ptr<pixels::PixelMemory> SurfaceMemory() override { return staging_.SurfaceMemory(); }

  void SetCursorVisible(bool visible) override {
    cursor_visible_ = visible;
    if (hosted() || x_->lost()) return;
    const xcb_cursor_t c = visible ? xcb_cursor_t{XCB_CURSOR_NONE} : cursor_.invisible();
    for (auto& [id, w] : windows_) w->SetCursor(c);
    for (auto& w : covers_) w->SetCursor(c);
    xcb_flush(x_->c());
  }

  // A box would open beneath the host's window, out of sight and out of reach.
  bool CanShowDialogs() const override { return !hosted(); }

  bool AcquireInstanceLock() override {
    return lock_.Acquire(x11::InstanceSelectionName(::getuid(), hosted() ? host_.window : 0));
  }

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
    return text_ ? text_->OpenFont(family, pixels, bold) : nullptr;
  }

  void Shutdown() override {
    // The cursor first: the user is back and should see it while the windows go.
    cursor_visible_ = true;
    if (!hosted() && !x_->lost()) {
      for (auto& [id, w] : windows_) w->SetCursor(XCB_CURSOR_NONE);
      for (auto& w : covers_) w->SetCursor(XCB_CURSOR_NONE);
    }
    Ungrab();
    covers_.clear();
    windows_.clear();
    order_.clear();
    wants_focus_.clear();
    queue_.clear();
    if (!x_->lost()) xcb_flush(x_->c());
  }

 private:
  bool hosted() const { return host_.window != XCB_WINDOW_NONE; }

  // While the show plays on its own, input over any other client's window still reaches it.
  void Grab() {
    const auto* saver = SaverWindow();
    if (!saver || grabbed_) return;
    auto kc = xcb_grab_keyboard(x_->c(), 1, saver->id(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    auto pc = xcb_grab_pointer(
        x_->c(), 1, saver->id(),
        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME);
    grab_cookies_ = {kc, pc};
  }

  // The answers of the last grab: a grab refused (another client holds one) is tried again.
  void CheckGrab() {
    if (!grab_cookies_) return;
    const auto [kc, pc] = *grab_cookies_;
    grab_cookies_.reset();
    x11::Reply<xcb_grab_keyboard_reply_t> k(xcb_grab_keyboard_reply(x_->c(), kc, nullptr));
    x11::Reply<xcb_grab_pointer_reply_t> p(xcb_grab_pointer_reply(x_->c(), pc, nullptr));
    grabbed_ = k && p && k->status == XCB_GRAB_STATUS_SUCCESS && p->status == XCB_GRAB_STATUS_SUCCESS;
  }

  void Ungrab() {
    if (grab_cookies_) CheckGrab();
    if (x_->lost()) return;
    xcb_ungrab_keyboard(x_->c(), XCB_CURRENT_TIME);
    xcb_ungrab_pointer(x_->c(), XCB_CURRENT_TIME);
    grabbed_ = false;
  }

  const XWindow* SaverWindow() const {
    for (const auto& [id, w] : windows_)
      if (w->kind() == XWindow::Kind::Saver) return w.get();
    return nullptr;
  }

  std::optional<WindowId> SaverId() const {
    for (const auto& [id, w] : windows_)
      if (w->kind() == XWindow::Kind::Saver) return id;
    return std::nullopt;
  }

  std::optional<WindowId> Find(xcb_window_t window) const {
    for (const auto& [id, w] : windows_)
      if (w->id() == window) return id;
    return std::nullopt;
  }

  // Keys go to the window they came to; failing that (a grab), to the newest window.
  std::optional<WindowId> KeyWindow(xcb_window_t window) const {
    if (auto id = Find(window)) return id;
    if (order_.empty()) return std::nullopt;
    return order_.back();
  }

  void Push(K kind, WindowId id, int code, int shift, Point at = {}, int button = 0) {
    queue_.Push({kind, id, code, shift, at.x, at.y, button});
  }

  void Pump() override {
    EndOnSignal();
    if (grab_cookies_) CheckGrab();
    // A grab refused (not viewable yet, another client's grab) is asked for again, now and then.
    if (!grabbed_ && !grab_cookies_ && !hosted() && SaverWindow() && NowMs() >= next_grab_) {
      next_grab_ = NowMs() + kGrabRetryMs;
      Grab();
    }
    // A wait that has just found the connection with nothing to read leaves nothing to read
    // for the pumps right after it (the next wait wakes at once for what comes meanwhile);
    // a program drawing without waiting still reads it every millisecond.
    const bool read = Clock::now() - found_empty_ >= kFreshEmpty;
    while (xcb_generic_event_t* raw = read ? xcb_poll_for_event(x_->c()) : xcb_poll_for_queued_event(x_->c())) {
      x11::Reply<xcb_generic_event_t> e(raw);
      Handle(*e);
    }
    EndOnFailure();
  }

  // The host stopping the saver is its normal end, and then the process's by that same signal.
  static void EndOnSignal() {
    if (const int sig = posix::TakeSignal(); sig != 0) throw ProgramEnd{0, {}, sig};
  }

  void EndOnFailure() {
    if (x_->lost()) throw ProgramEnd{1, "fjordvue: the display connection was lost"};
    if (!failure_.empty()) throw ProgramEnd{1, failure_};
  }

  [[noreturn]] static void EndHostGone() { throw ProgramEnd{0, "fjordvue: the host's window is gone"}; }

  void OnError(const xcb_generic_error_t& e) {
    switch (x11::JudgeXError(e.error_code, e.major_code, e.resource_id, host_.window, destroyed_.Has(e.resource_id))) {
      case x11::XErrorMeaning::WindowGone: return;
      case x11::XErrorMeaning::HostGone: EndHostGone();
      // The window's next MapNotify asks for the keyboard again.
      case x11::XErrorMeaning::Retry: return;
      case x11::XErrorMeaning::Fatal: break;
    }
    // Once the host's window is gone, what was made in it or for it goes too, and requests
    // about those fail with errors of every kind (a graphics context, a mismatch).
    if (hosted() && !HostExists()) EndHostGone();
    if (failure_.empty()) failure_ = "fjordvue: the X server refused a request: " + x11::Connection::Describe(e);
  }

  bool HostExists() const {
    if (x_->lost()) return true;  // the connection's end is said as such
    xcb_generic_error_t* e = nullptr;
    x11::Reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(x_->c(), xcb_get_geometry(x_->c(), host_.window), &e));
    std::free(e);
    return g != nullptr;
  }

  void Handle(const xcb_generic_event_t& e) {
    const uint8_t type = e.response_type & 0x7F;
    if (type == 0) return OnError(reinterpret_cast<const xcb_generic_error_t&>(e));
    if (keyboard_.xkb_event_base() && type == keyboard_.xkb_event_base()) return keyboard_.Handle(e);
    if (monitors_.IsChange(e)) {
      // The server may have rebuilt the screen's pixels: the show's windows are shown again too.
      UpdateCovers();
      for (auto& [id, w] : windows_) w->Refresh();
      return;
    }
    switch (type) {
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        // Under a host, keys and the pointer are the host's to watch: it ends the show by signal.
        if (hosted()) return;
        const auto& k = reinterpret_cast<const xcb_key_press_event_t&>(e);
        const bool press = type == XCB_KEY_PRESS;
        if (!keyboard_.Counts(k.detail, press)) return;
        const auto id = KeyWindow(k.event);
        if (!id) return;
        if (!press) {
          const auto key = keyboard_.Release(k.detail, k.state);
          Push(K::KeyUp, *id, key.vk, key.shift);
          return;
        }
        const auto key = keyboard_.Press(k.detail, k.state);
        Push(K::KeyDown, *id, key.vk, key.shift);
        if (const int c = KeyChar(key.vk, key.shift)) Push(K::Char, *id, c, key.shift);
        else if (key.text) Push(K::Char, *id, AnsiCode(key.text), key.shift);
        return;
      }
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE: {
        if (hosted()) return;
        const auto& b = reinterpret_cast<const xcb_button_press_event_t&>(e);
        // The wheel, like the other buttons, is not movement: it reaches nobody.
        const int button = b.detail == 1 ? 1 : b.detail == 3 ? 2 : b.detail == 2 ? 4 : 0;
        const auto id = Find(b.event);
        if (!id || !button) return;
        Push(type == XCB_BUTTON_PRESS ? K::MouseDown : K::MouseUp, *id, 0, x11::ShiftMask(b.state),
             windows_.at(*id)->ToClient(b.event_x, b.event_y), button);
        return;
      }
      case XCB_MOTION_NOTIFY: {
        if (hosted()) return;
        const auto& m = reinterpret_cast<const xcb_motion_notify_event_t&>(e);
        const int buttons = ((m.state & XCB_BUTTON_MASK_1) ? 1 : 0) | ((m.state & XCB_BUTTON_MASK_3) ? 2 : 0) |
                            ((m.state & XCB_BUTTON_MASK_2) ? 4 : 0);
        auto id = Find(m.event);
        Point at{m.event_x, m.event_y};
        if (!id || (grabbed_ && m.event != windows_.at(*id)->id())) id.reset();
        if (!id) {
          // Over a cover, or anywhere under the grab: the step counts on the saver window's coordinates,
          // so that a step across monitors counts like any other.
          id = SaverId();
          if (!id) return;
          const Rect p = windows_.at(*id)->place();
          at = {m.root_x - p.x, m.root_y - p.y};
        }
        Push(K::MouseMove, *id, 0, x11::ShiftMask(m.state), windows_.at(*id)->ToClient(at.x, at.y), buttons);
        return;
      }
      case XCB_EXPOSE: {
        const auto& x = reinterpret_cast<const xcb_expose_event_t&>(e);
        if (x.count != 0) return;
        if (auto id = Find(x.window)) windows_.at(*id)->Refresh();
        return;
      }
      case XCB_CONFIGURE_NOTIFY: {
        const auto& c = reinterpret_cast<const xcb_configure_notify_event_t&>(e);
        if (hosted() && c.window == host_.window)
          for (auto& [id, w] : windows_)
            if (w->kind() == XWindow::Kind::Hosted) w->FollowHost({c.width, c.height});
        return;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto& d = reinterpret_cast<const xcb_destroy_notify_event_t&>(e);
        if (hosted() && d.window == host_.window) EndHostGone();
        return;
      }
      case XCB_MAP_NOTIFY: {
        const auto& m = reinterpret_cast<const xcb_map_notify_event_t&>(e);
        if (std::find(wants_focus_.begin(), wants_focus_.end(), m.window) != wants_focus_.end())
          if (auto id = Find(m.window)) windows_.at(*id)->Focus();
        next_grab_ = 0;
        return;
      }
      case XCB_UNMAP_NOTIFY: {
        // A grab goes with its window's being viewable (a window manager reparenting it): the
        // grab is asked for again once the window is back.
        const auto& u = reinterpret_cast<const xcb_unmap_notify_event_t&>(e);
        if (const XWindow* saver = SaverWindow(); saver && u.window == saver->id()) grabbed_ = false;
        return;
      }
      case XCB_FOCUS_IN: {
        // The keyboard comes to the program (focus or grab) after it was elsewhere: the
        // KeymapNotify that follows says which keys were down at that moment.
        keymap_wanted_ = keymap_wanted_ || !has_keyboard_;
        has_keyboard_ = true;
        return;
      }
      case XCB_KEYMAP_NOTIFY: {
        if (keymap_wanted_) keyboard_.TakeHeldKeys(reinterpret_cast<const xcb_keymap_notify_event_t&>(e));
        keymap_wanted_ = false;
        return;
      }
      case XCB_FOCUS_OUT: {
        const auto& f = reinterpret_cast<const xcb_focus_out_event_t&>(e);
        // To a window inside this one the keyboard stays the program's.
        if (f.detail != XCB_NOTIFY_DETAIL_INFERIOR) has_keyboard_ = false;
        // The keys belong to the show while it is the program's only window: a window that
        // opens beneath it (a notification) must not take them away.
        // Under the program's own keyboard grab the focus still moves, as "while grabbed".
        if (f.mode != XCB_NOTIFY_MODE_NORMAL && f.mode != XCB_NOTIFY_MODE_WHILE_GRABBED) return;
        if (hosted() || order_.size() != 1) return;
        if (auto id = Find(f.event); id && windows_.at(*id)->kind() == XWindow::Kind::Saver) windows_.at(*id)->Focus();
        return;
      }
      case XCB_CLIENT_MESSAGE: return OnClientMessage(reinterpret_cast<const xcb_client_message_event_t&>(e));
      default: return;
    }
  }

  void OnClientMessage(const xcb_client_message_event_t& m) {
    const x11::Atoms& a = x_->atoms();
    const auto id = Find(m.window);
    if (!id) return;
    if (m.type == a.wm_protocols && m.data.data32[0] == a.wm_delete_window) {
      Push(K::Close, *id, 0, 0);
    } else if (m.type == a.wm_protocols && m.data.data32[0] == a.net_wm_ping) {
      xcb_client_message_event_t pong = m;
      pong.window = x_->root();
      xcb_send_event(x_->c(), 0, x_->root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&pong));
    } else if (m.type == a.xdnd_position || m.type == a.xdnd_drop) {
      // Nothing dropped is taken: the source is told so.
      xcb_client_message_event_t answer{};
      answer.response_type = XCB_CLIENT_MESSAGE;
      answer.format = 32;
      answer.window = m.data.data32[0];
      answer.type = m.type == a.xdnd_position ? a.xdnd_status : a.xdnd_finished;
      answer.data.data32[0] = m.window;
      xcb_send_event(x_->c(), 0, m.data.data32[0], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
    }
    xcb_flush(x_->c());
  }

  // After the monitors changed: a cover for each monitor that has none, none for one gone.
  void UpdateCovers() {
    if (!show_monitor_) return;
    const std::vector<Rect> monitors = monitors_.List();
    std::vector<Rect> covered;
    for (const auto& c : covers_) covered.push_back(c->place());
    const CoverPlan plan = PlanCovers(monitors, *show_monitor_, covered);
    for (auto it = plan.close.rbegin(); it != plan.close.rend(); ++it) {
      destroyed_.Add(covers_[*it]->id());
      covers_.erase(covers_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    WindowSpec spec;
    spec.style = WindowStyle::Saver;
    spec.title = "FJORDVUE";
    for (const std::size_t i : plan.open) {
      auto w = std::make_unique<XWindow>(*x_, staging_, XWindow::Kind::Cover, spec, ShowScreen{}, monitors[i]);
      if (!cursor_visible_) w->SetCursor(cursor_.invisible());
      covers_.push_back(std::move(w));
    }
    // The server may rebuild the screen's pixels while it changes the monitors: every notice of
    // the change paints the covers again.
    for (const auto& c : covers_) xcb_clear_area(x_->c(), 0, c->id(), 0, 0, 0, 0);
    xcb_flush(x_->c());
  }

  std::unique_ptr<x11::Connection> x_;
  x11::Staging staging_;
  x11::Keyboard keyboard_;
  x11::Monitors monitors_;
  FramePacer pacer_;
  x11::InvisibleCursor cursor_;
  ShowScreen show_;
  Rect device_screen_;
  Host host_;
  std::shared_ptr<TextRasteriser> text_;
  Clock::time_point start_;
  Clock::time_point found_empty_;  // when a wait last found the connection with nothing to read
  std::map<WindowId, std::unique_ptr<XWindow>> windows_;
  std::vector<WindowId> order_;  // opening order
  std::vector<std::unique_ptr<XWindow>> covers_;
  std::optional<Rect> show_monitor_;
  std::vector<xcb_window_t> wants_focus_;
  std::optional<std::pair<xcb_grab_keyboard_cookie_t, xcb_grab_pointer_cookie_t>> grab_cookies_;
  bool grabbed_ = false;
  bool has_keyboard_ = false;   // a window of ours has the focus, or the grab
  bool keymap_wanted_ = false;  // the keyboard has just come: the next KeymapNotify says what is held
  long long next_grab_ = 0;
  x11::RecentlyDestroyed destroyed_;
  std::string failure_;
  WindowId next_id_ = 1;
  bool cursor_visible_ = true;
  x11::InstanceSelection lock_{*x_};
  PosixFileReader files_;
  std::string program_folder_;
  const FileReader* given_files_ = nullptr;
};

// The desktop's scale factor for X programs: GDK_SCALE, else the resources' Xft.dpi.
double DesktopScale(x11::Connection& x) {
  if (const double gdk = GdkScale(std::getenv("GDK_SCALE")); gdk != 0) return gdk;
  return XftScale(x.Property(x.root(), x.atoms().resource_manager, XCB_ATOM_STRING, 1 << 16));
}

}  // namespace

std::unique_ptr<Backend> MakeX11Backend(const X11Options& options, std::string* error) {
  // The watcher takes the signals from before the connection: one that comes while a server
  // never completes the handshake, or while any request of the start waits for its answer,
  // ends the process at once, as there is no queue yet to take it.
  posix::BlockTerminationSignals();
  posix::WatchTerminationSignals();
  if (const std::string bad = x11::BadAuthority(std::getenv("XAUTHORITY")); !bad.empty()) {
    if (error) *error = bad;
    return nullptr;
  }
  auto x = x11::Connection::Open(error);
  if (!x) return nullptr;
  if (!x->pixels_are_ours()) {
    if (error) *error = "the X server's screen is not 24-bit TrueColor in 32-bit pixels, which the show draws in";
    return nullptr;
  }
  Host host;
  Rect screen;
  const double scale = DesktopScale(*x);
  ShowScreen show;
  if (options.host) {
    const auto found = x11::FindHostWindow(*x, options.host_window, error);
    if (!found) return nullptr;
    host.window = static_cast<xcb_window_t>(found->id);
    host.size = found->window;
    const HostScreen s = ChooseHostScreen(options.zoom, {found->size.x, found->size.y}, scale);
    host.screen = s.logical;
    screen = {0, 0, found->size.x, found->size.y};
  } else {
    screen = x11::Monitors(*x).List().front();
    show = ChooseShowScreen(options.zoom, {screen.w, screen.h}, scale);
  }
  auto backend = std::make_unique<X11Backend>(std::move(x), show, screen, host, options.text);
  backend->UseFolder(options.program_folder, options.files);
  posix::OpenSignalEvents();
  return backend;
}

}  // namespace fjv::platform
