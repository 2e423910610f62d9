/*
 * Runs a program without a display: windows are painted into an in-memory screen, and the clock
 * moves only when the program waits. WaitUntil jumps to the nearest of the caller's deadline, the
 * next scripted event and the end time; PollEvent then turns due events into input for the window
 * concerned. Opening, moving, closing and presenting go through Compose, which repaints the screen
 * and raises its version. Before a jump the due snapshots and recording frames are taken from that
 * screen, and the version tells whether the last frame can be reused.
 */
#include "backends/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/machine/DosPath.h"
#include "platform/machine/EraFrame.h"
#include "platform/machine/Errors.h"
#include "platform/machine/Output.h"
#include "platform/pictures/Png.h"

namespace fjv::platform {

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(std::move(options)), screen_(options_.screen_width, options_.screen_height, kDesktop) {
  // CaptureBefore walks the snapshots with one index and stops at the first not yet due, so they
  // must be in time order.
  std::stable_sort(options_.snapshots.begin(), options_.snapshots.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });
  if (options_.record_fps <= 0) options_.record_fps = 25;
}

FrameMetrics HeadlessBackend::Frame(WindowStyle style) const {
  return style == WindowStyle::Dialog ? kDialogFrame : FrameMetrics{};
}

// ---------------------------------------------------------------------------------------------
// Input and time

std::optional<long long> HeadlessBackend::NextScriptTime() const {
  // Only the next event is looked at, so the events must already be in time order, as
  // ParseEventScript leaves them.
  if (next_script_ >= options_.events.size()) return std::nullopt;
  return options_.events[next_script_].ms;
}

std::optional<WindowId> HeadlessBackend::WindowAt(int x, int y) const {
  // The back of stacking_ is the topmost window, so the search starts there; a frame counts as
  // part of its window.
  for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it)
    if (OuterRect(windows_.at(*it)).contains(x, y)) return *it;
  return std::nullopt;
}

std::optional<WindowId> HeadlessBackend::ActiveWindow() const {
  if (stacking_.empty()) return std::nullopt;
  return stacking_.back();
}

void HeadlessBackend::Expand(const ScriptEvent& e) {
  using K = InputEvent::Kind;
  const auto to_window = [&](K kind, int x, int y, int button) {
    const auto id = WindowAt(x, y);
    if (!id) return;
    // Positions become relative to the client area: with a client at 100,50, a click at 110,45 on
    // its frame arrives as 10,-5.
    const Rect c = windows_.at(*id).spec.client;
    queue_.Push({kind, *id, 0, 0, x - c.x, y - c.y, button});
  };
  const auto to_active = [&](K kind, int code, int shift = 0) {
    if (const auto id = ActiveWindow()) queue_.Push({kind, *id, code, shift, 0, 0, 0});
  };
  switch (e.kind) {
    case ScriptEvent::Kind::Key:
      to_active(K::KeyDown, e.a, e.b);
      to_active(K::KeyUp, e.a, e.b);
      break;
    case ScriptEvent::Kind::Char: to_active(K::Char, e.a); break;
    case ScriptEvent::Kind::Move: to_window(K::MouseMove, e.a, e.b, 0); break;
    case ScriptEvent::Kind::Click:
      to_window(K::MouseDown, e.a, e.b, 1);
      to_window(K::MouseUp, e.a, e.b, 1);
      break;
    case ScriptEvent::Kind::Ok:
      to_active(K::KeyDown, key::kReturn);
      to_active(K::Char, key::kReturn);
      to_active(K::KeyUp, key::kReturn);
      break;
  }
}

bool HeadlessBackend::EventPending() {
  if (!queue_.empty()) return true;
  const auto t = NextScriptTime();
  return t && *t <= now_;
}

std::optional<InputEvent> HeadlessBackend::PollEvent() {
  // A due event that finds no window adds nothing to the queue, so the loop goes on to the next
  // one.
  while (queue_.empty()) {
    const auto t = NextScriptTime();
    if (!t || *t > now_) return std::nullopt;
    Expand(options_.events[next_script_++]);
  }
  return queue_.Pop();
}

void HeadlessBackend::WaitUntil(std::optional<long long> deadline) {
  std::optional<long long> target = deadline;
  if (const auto s = NextScriptTime(); s && (!target || *s < *target)) target = s;
  // The end wins a tie: with until at 400, a deadline of 400 ends the run, while one of 300 is
  // served first.
  if (options_.until && (!target || *options_.until <= *target)) {
    AdvanceTo(*options_.until);
    CaptureBefore(now_, true);
    throw ProgramEnd{status::kOk, {}};
  }
  // An owned window on top is taken for a message box. The clock stays put; the next PollEvent
  // finds the Enter keys.
  if (!target && !stacking_.empty() && windows_.at(stacking_.back()).spec.owner) {
    // Nobody is left to answer the box: it is answered with Enter, as a user would.
    WriteErr("fjordvue: headless: message box left with no scripted input; dismissed\n");
    const WindowId box = stacking_.back();
    for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::Char, InputEvent::Kind::KeyUp})
      queue_.Push({kind, box, key::kReturn, 0, 0, 0, 0});
    return;
  }
  if (!target) {
    CaptureBefore(now_, true);
    throw ProgramEnd{status::kStalled, "fjordvue: headless: nothing left to wait for at " + std::to_string(now_) +
                                           " ms (no running timer, no scripted event, no --until)"};
  }
  AdvanceTo(*target);
}

void HeadlessBackend::AdvanceTo(long long t) {
  if (t <= now_) return;
  CaptureBefore(t, false);
  now_ = t;
}

// ---------------------------------------------------------------------------------------------
// Snapshots and recording: the screen does not change while the clock jumps, so everything due
// before the new time shows the screen as it is now.

void HeadlessBackend::CaptureBefore(long long t, bool inclusive) {
  // A jump to t leaves out what falls exactly on t, as the program may still draw at that time:
  // going to 200 takes a snapshot at 100 but not one at 200.
  const auto due = [&](long long at) { return inclusive ? at <= t : at < t; };
  while (next_snapshot_ < options_.snapshots.size() && due(options_.snapshots[next_snapshot_].at)) {
    const std::string& file = options_.snapshots[next_snapshot_].file;
    if (file.empty()) captures_.push_back(screen_);
    else WriteFrame(file);
    ++next_snapshot_;
  }
  if (options_.record_dir.empty()) return;
  for (;;) {
    // Worked out from the frame number, so rounding does not add up: at 30 a second, frames 1, 2
    // and 3 fall at 33, 66 and 100 ms.
    const long long at = next_frame_ * 1000 / options_.record_fps;
    if (!due(at)) break;
    char name[32];
    std::snprintf(name, sizeof name, "/frame%06lld.png", next_frame_);
    const std::string file = options_.record_dir + name;
    // A frame the same as the last one is a second name for the same file: holds cost no
    // encoding and no disk.
    std::error_code ec;
    if (screen_version_ == last_frame_version_ && !last_frame_.empty())
      std::filesystem::create_hard_link(last_frame_, file, ec);
    // Linking fails when the name is already taken or the file system has no hard links; the frame
    // is then written out.
    if (screen_version_ != last_frame_version_ || last_frame_.empty() || ec) {
      // A name left by an earlier recording may share its file with other frames; removing it
      // first leaves those as they were.
      std::filesystem::remove(file, ec);
      WriteFrame(file);
    }
    last_frame_ = file;
    last_frame_version_ = screen_version_;
    ++next_frame_;
    ++frames_recorded_;
  }
}

void HeadlessBackend::WriteFrame(const std::string& file) {
  std::string error;
  if (WritePng(file, screen_, &error)) return;
  // A recording into a full disk fails at every frame: the first few say enough.
  constexpr int kErrorsKept = 5;
  if (++capture_failures_ <= kErrorsKept) capture_errors_.push_back(error);
}

// ---------------------------------------------------------------------------------------------
// Windows

Rect HeadlessBackend::OuterRect(const Window& w) const {
  const FrameMetrics f = Frame(w.spec.style);
  const Rect& c = w.spec.client;
  return {c.x - f.left, c.y - f.top, c.w + f.left + f.right, c.h + f.top + f.bottom};
}

WindowId HeadlessBackend::OpenWindow(const WindowSpec& spec) {
  const WindowId id = next_id_++;
  windows_[id] = Window{spec, Surface::Blank(spec.client.w, spec.client.h, kBlack)};
  windows_[id].spec.icon = nullptr;
  stacking_.push_back(id);
  Compose(OuterRect(windows_[id]));
  return id;
}

void HeadlessBackend::MoveWindow(WindowId id, const Rect& client) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  const Rect before = OuterRect(it->second);
  it->second.spec.client = client;
  it->second.pixels.Resize(client.w, client.h, kBlack);
  Compose(before.united(OuterRect(it->second)));
}

void HeadlessBackend::CloseWindow(WindowId id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  const Rect before = OuterRect(it->second);
  windows_.erase(it);
  // Must go before Compose, which looks up every id in stacking_ with at() and would throw on a
  // closed one.
  std::erase(stacking_, id);
  Compose(before);
}

void HeadlessBackend::Present(WindowId id, const Surface& client, const Rect& dirty) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  Window& w = it->second;
  // The window keeps pixels of its own, as a display server does, sharing none with the form.
  if (w.pixels.width() != client.width() || w.pixels.height() != client.height()) {
    // A new size replaces the kept pixels whole, and dirty is ignored.
    w.pixels = Surface::Blank(client.width(), client.height(), client.fill());
    w.pixels.Reserve(client.stored());
    w.pixels.Draw(client, {0, 0});
    Compose(OuterRect(w));
    return;
  }
  const Rect d = dirty.intersected(client.bounds());
  w.pixels.Reserve(d.intersected(client.stored()));
  w.pixels.Draw(client, {0, 0}, d);
  Compose(d.translated(w.spec.client.x, w.spec.client.y));
}

void HeadlessBackend::DrawFrame(const Window& w, const Rect& area) {
  if (w.spec.style != WindowStyle::Dialog) return;
  DrawEraFrame(screen_, w.spec.client, w.spec.title, CaptionFont(), area);
}

const Font* HeadlessBackend::CaptionFont() {
  if (!caption_font_tried_) {
    // Set first, so a font that cannot be opened is not looked for at every repaint.
    caption_font_tried_ = true;
    if (options_.text) caption_font_ = OpenCaptionFont(*options_.text);
  }
  return caption_font_.get();
}

void HeadlessBackend::Compose(const Rect& area) {
  const Rect r = area.intersected(screen_.bounds());
  if (r.empty()) return;
  // Raised only when some of the screen is repainted; an unchanged version lets recording link the
  // last frame.
  ++screen_version_;
  screen_.Fill(r, kDesktop);
  for (const WindowId id : stacking_) {
    const Window& w = windows_.at(id);
    DrawFrame(w, r);
    screen_.Draw(w.pixels, {w.spec.client.x, w.spec.client.y}, r);
  }
}

// The file systems a headless run meets may tell cases apart or not: look the name up either way.
std::string HeadlessBackend::FindFile(const std::string& path) const { return ResolveDosPath(path); }

std::unique_ptr<Font> HeadlessBackend::OpenFont(const std::string& family, int pixels, bool bold) {
  return options_.text ? options_.text->OpenFont(family, pixels, bold) : nullptr;
}

void HeadlessBackend::Shutdown() {
  // Taken before the windows close, since closing repaints the screen. What was captured earlier
  // is not taken twice, as the indexes have moved on.
  CaptureBefore(now_, true);
  while (!stacking_.empty()) CloseWindow(stacking_.back());
  cursor_visible_ = true;
  queue_.clear();
}

}  // namespace fjv::platform
