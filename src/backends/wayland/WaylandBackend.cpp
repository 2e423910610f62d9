#include "backends/wayland/WaylandBackend.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "platform/machine/DosPath.h"
#include "platform/machine/EraFrame.h"
#include "platform/machine/Errors.h"
#include "platform/machine/InputQueue.h"
#include "platform/machine/MonitorCovers.h"
#include "platform/machine/Scale.h"
#include "backends/posix/InstanceLock.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/ProgramFolder.h"
#include "backends/posix/SignalWatcher.h"
#include "backends/wayland/WaylandBuffers.h"
#include "backends/wayland/WaylandDisplay.h"
#include "backends/wayland/WaylandWindow.h"

namespace fjv::platform {
namespace {

using Clock = std::chrono::steady_clock;
using wayland::Display;
using wayland::Output;
using wayland::SeatEvent;
using wayland::Window;

class WaylandBackend final : public PumpedBackend {
 public:
  WaylandBackend(std::unique_ptr<Display> display, const WaylandOptions& options,
                 std::unique_ptr<wayland::ShmBuffer> black)
      : display_(std::move(display)), options_(options), black_(std::move(black)), start_(Clock::now()) {
    const Output* first = display_->outputs().Ready().front();
    show_output_ = first->name;
    show_screen_ = ChooseShowScreen(options.zoom, {first->mode.x, first->mode.y}, first->Scale());
    display_->SetSeatSink([this](const SeatEvent& e) { Take(e); });
    display_->SetOutputsChanged([this] { outputs_changed_ = true; });
  }

  ~WaylandBackend() override {
    posix::StopSignalEvents();
    covers_.clear();
    windows_.clear();
  }

  std::string name() const override { return "wayland"; }
  Size ScreenSize() const override { return show_screen_.logical; }
  FrameMetrics Frame(WindowStyle style) const override {
    return style == WindowStyle::Dialog ? kDialogFrame : FrameMetrics{};
  }

  long long NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  void WaitUntil(std::optional<long long> deadline) override {
    std::optional<Clock::time_point> target;
    if (deadline) target = start_ + std::chrono::milliseconds(*deadline);
    // The wait has read what came: after it, only what follows from that.
    for (Pump(); queue_.empty(); Handled()) {
      if (target && Clock::now() >= *target) {
        display_->Send();
        return;
      }
      if (AllConfigured()) display_->CompileKeymap();
      display_->Wait(posix::SignalWakeFd(), target);
    }
  }

  WindowId OpenWindow(const WindowSpec& spec) override {
    Window::Setup setup;
    setup.spec = spec;
    setup.zoom = show_screen_.zoom;
    setup.output = ShowOutput();
    const WindowId id = next_id_++;
    if (spec.style == WindowStyle::Saver) {
      setup.kind = Window::Kind::Show;
      setup.smooth = show_screen_.smooth;
      setup.black = black_.get();
    } else {
      setup.kind = Window::Kind::Dialog;
      setup.caption = CaptionFont();
      if (display_->seat()) display_->seat()->WantCursorImage();
    }
    setup.on_close = [this, id] { queue_.Push({InputEvent::Kind::Close, id}); };
    auto w = std::make_unique<Window>(*display_, std::move(setup));
    if (spec.owner)
      if (auto it = windows_.find(*spec.owner); it != windows_.end()) w->StayAbove(*it->second);
    windows_[id] = std::move(w);
    order_.push_back(id);
    if (spec.style == WindowStyle::Saver) {
      show_ = id;
      FollowOutputs();
    }
    display_->Pump();
    return id;
  }

  // The compositor places every window itself.
  void MoveWindow(WindowId, const Rect&) override {}

  void CloseWindow(WindowId id) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    if (show_ == id) {
      covers_.clear();
      show_.reset();
    }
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
    if (display_->seat()) display_->seat()->SetCursorHidden(!visible);
  }

  bool CanShowDialogs() const override { return true; }

  bool AcquireInstanceLock() override {
    return lock_.Acquire(posix::PrivateLockDirectory(),
                         "wayland:" + (options_.display.empty() ? std::string("wayland-0") : options_.display));
  }

  std::string ProgramFolder() const override {
    return options_.program_folder.empty() ? posix::ExecutableDirectory() : options_.program_folder;
  }
  // Linux file systems tell cases apart; the program's names are DOS names.
  std::string FindFile(const std::string& path) const override { return ResolveDosPath(path); }
  const FileReader& Files() const override { return options_.files ? *options_.files : files_; }

  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override {
    return options_.text ? options_.text->OpenFont(family, pixels, bold) : nullptr;
  }

  void Shutdown() override {
    // The cursor first: the user is back and should see it while the windows go.
    SetCursorVisible(true);
    covers_.clear();
    windows_.clear();
    order_.clear();
    show_.reset();
    queue_.clear();
  }

 private:
  void Pump() override {
    display_->Pump();
    Handled();
  }

  // What follows from the events handled and the signals taken.
  void Handled() {
    // Stopped by a signal: the normal end, by that signal once all is cleaned up.
    if (const int sig = posix::TakeSignal(); sig != 0) throw ProgramEnd{status::kOk, {}, sig};
    if (outputs_changed_) {
      outputs_changed_ = false;
      outputs_moved_pointer_ = true;
      FollowOutputs();
    }
    for (auto& [id, w] : windows_) {
      w->Flush();
      if (!w->failure().empty()) throw ProgramEnd{status::kFailed, "fjordvue: " + w->failure()};
    }
  }

  // Every window of ours has shown its first pixels (the show's first black among them).
  bool AllConfigured() const {
    return std::all_of(windows_.begin(), windows_.end(), [](const auto& w) { return w.second->configured(); }) &&
           std::all_of(covers_.begin(), covers_.end(), [](const auto& c) { return c->configured(); });
  }

  // The show's output while it is there; else the first.
  const Output* ShowOutput() const {
    const auto ready = display_->outputs().Ready();
    for (const Output* o : ready)
      if (o->name == show_output_) return o;
    return ready.empty() ? nullptr : ready.front();
  }

  // Every output but the show's gets its black cover, at once, also those added during the show;
  // the covers of outputs gone go with them. The show stays where it started.
  void FollowOutputs() {
    if (!show_) return;
    const auto ready = display_->outputs().Ready();
    std::vector<Rect> monitors;
    monitors.reserve(ready.size());
    for (const Output* o : ready) monitors.push_back(o->Area());
    std::vector<Rect> covered;
    covered.reserve(covers_.size());
    for (const auto& c : covers_) covered.push_back(c->area());
    const CoverPlan plan = PlanCovers(monitors, windows_.at(*show_)->area(), covered);
    std::vector<std::unique_ptr<Window>> kept;
    for (std::size_t i = 0; i < covers_.size(); ++i)
      if (std::find(plan.close.begin(), plan.close.end(), i) == plan.close.end()) kept.push_back(std::move(covers_[i]));
    covers_ = std::move(kept);
    for (const std::size_t i : plan.open) {
      Window::Setup setup;
      setup.kind = Window::Kind::Cover;
      setup.spec.style = WindowStyle::Saver;
      setup.output = ready[i];
      setup.black = black_.get();
      covers_.push_back(std::make_unique<Window>(*display_, std::move(setup)));
    }
  }

  const Font* CaptionFont() {
    if (!caption_tried_ && options_.text) caption_ = OpenCaptionFont(*options_.text);
    caption_tried_ = true;
    return caption_.get();
  }

  // The seat's input, on the window it is for.
  void Take(const SeatEvent& e) {
    using K = InputEvent::Kind;
    const bool pointer = e.kind == K::MouseMove || e.kind == K::MouseDown || e.kind == K::MouseUp;
    if (!pointer) {
      // Keys go to the window that has the keyboard; failing that (a cover), to the newest window.
      std::optional<WindowId> id = Find(e.surface);
      if (!id && !order_.empty()) id = order_.back();
      if (id) queue_.Push({e.kind, *id, e.code, e.shift});
      return;
    }
    // A compositor may put the pointer elsewhere as outputs come and go (sway keeps it inside
    // the new layout): that enter is not the user's movement. Their next movement is.
    if (e.kind == K::MouseMove && e.entered && outputs_moved_pointer_) return;
    if (e.kind == K::MouseMove && !e.entered) outputs_moved_pointer_ = false;
    if (const Window* cover = Cover(e.surface)) {
      // The pointer over another output moves on the show's coordinates, so that a step across
      // outputs counts like any other.
      if (!show_) return;
      const Window& show = *windows_.at(*show_);
      const double x = e.x + cover->area().x - show.area().x, y = e.y + cover->area().y - show.area().y;
      const Point at = show.ToClient(show.surface(), x, y);
      queue_.Push({e.kind == K::MouseMove ? K::MouseMove : e.kind, *show_, 0, e.shift, at.x, at.y, e.button});
      return;
    }
    const auto id = Find(e.surface);
    if (!id) return;
    Window& w = *windows_.at(*id);
    if (e.kind == K::MouseDown && e.button == 1 && w.InCaption(e.x, e.y)) {
      if (display_->seat()) display_->seat()->MoveWindow(w.toplevel());
      return;
    }
    const Point at = w.ToClient(e.surface, e.x, e.y);
    queue_.Push({e.kind, *id, 0, e.shift, at.x, at.y, e.button});
  }

  std::optional<WindowId> Find(wl_surface* surface) const {
    for (const auto& [id, w] : windows_)
      if (w->Owns(surface)) return id;
    return std::nullopt;
  }

  const Window* Cover(wl_surface* surface) const {
    for (const auto& c : covers_)
      if (c->surface() == surface) return c.get();
    return nullptr;
  }

  std::unique_ptr<Display> display_;
  WaylandOptions options_;
  std::unique_ptr<wayland::ShmBuffer> black_;
  Clock::time_point start_;
  uint32_t show_output_ = 0;
  ShowScreen show_screen_;  // the show's screen on its output, and how it is drawn there
  std::map<WindowId, std::unique_ptr<Window>> windows_;
  std::vector<WindowId> order_;  // opening order
  std::vector<std::unique_ptr<Window>> covers_;
  std::optional<WindowId> show_;
  WindowId next_id_ = 1;
  bool outputs_changed_ = false;
  bool outputs_moved_pointer_ = false;  // outputs changed since the pointer's last movement
  bool cursor_visible_ = true;
  std::unique_ptr<Font> caption_;
  bool caption_tried_ = false;
  posix::InstanceLock lock_;
  PosixFileReader files_;
};

}  // namespace

WaylandStart MakeWaylandBackend(const WaylandOptions& options) {
  WaylandStart start;
  // The watcher's thread must be the only one to see the termination signals.
  posix::BlockTerminationSignals();
  Display::Connection c = Display::Connect(options.display);
  start.error = c.error;
  switch (c.state) {
    case Display::State::None: start.reach = WaylandStart::Reach::None; break;
    case Display::State::NoSeat: start.reach = WaylandStart::Reach::NoSeat; break;
    case Display::State::Usable: start.reach = WaylandStart::Reach::Usable; break;
  }
  if (c.display && c.display->outputs().Ready().empty()) {
    start.reach = WaylandStart::Reach::NoSeat;
    start.error = "the Wayland compositor has no output to show the show on";
    c.display.reset();
  }
  std::unique_ptr<wayland::ShmBuffer> black;
  if (c.display) {
    black = wayland::ShmBuffer::Make(c.display->shm(), {1, 1}, &start.error);
    if (!black) c.display.reset();
  }
  if (!c.display) {
    posix::UnblockTerminationSignals();
    return start;
  }
  black->row(0)[0] = 0xFF000000u;  // opaque black (see CopyZoomed)
  start.backend = std::make_unique<WaylandBackend>(std::move(c.display), options, std::move(black));
  // Open before the watcher starts: a signal held back during the connection goes to the queue.
  posix::OpenSignalEvents();
  posix::WatchTerminationSignals();
  return start;
}

}  // namespace fjv::platform
