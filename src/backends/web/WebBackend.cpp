/*
 * Runs the show on a page's canvas by keeping a second, in-memory display and copying from it.
 * Window calls go first to that display, which composes them, and then the touched screen area is
 * converted to RGBA and put on the canvas. Input goes the other way: page events carry screen
 * positions and are given a window and client coordinates before the caller sees them. The client
 * rectangles and the back-to-front order kept here serve both directions, so they must change
 * together with the inner display.
 */
#include "backends/web/WebBackend.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/machine/DosPath.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/web/Page.h"

namespace fjv::platform {
namespace {

class WebBackend final : public Backend {
 public:
  explicit WebBackend(WebOptions options) : screen_(ScreenOptions(options)), start_(web::PageNow()) {
    web::AttachInput();
  }
  ~WebBackend() override { web::DetachInput(); }

  std::string name() const override { return "web"; }
  Size ScreenSize() const override { return screen_.ScreenSize(); }
  FrameMetrics Frame(WindowStyle style) const override { return screen_.Frame(style); }
  long long NowMs() override { return static_cast<long long>(std::floor(web::PageNow() - start_)); }

  // Events that Route refuses, such as a click on bare desktop, are dropped here and the next one
  // is tried. So EventPending can be true and this still return nothing.
  std::optional<InputEvent> PollEvent() override {
    while (auto ev = web::NextInput()) {
      if (Route(*ev)) return ev;
    }
    return std::nullopt;
  }
  bool EventPending() override { return web::InputQueued(); }

  // Deadlines are on NowMs's clock, so start_ is added to get back to the page's: with start_
  // 250.5, a deadline of 1000 waits for page time 1250.5.
  void WaitUntil(std::optional<long long> deadline) override {
    if (EventPending()) return;
    // Even a deadline already gone gives the browser its turn: the page paints and takes input.
    web::Wait(deadline ? std::optional<double>(start_ + static_cast<double>(*deadline)) : std::nullopt);
  }

  WindowId OpenWindow(const WindowSpec& spec) override {
    const WindowId id = screen_.OpenWindow(spec);
    windows_[id] = {spec.client, spec.style};
    stacking_.push_back(id);
    // The canvas starts empty: a first window that leaves some of the screen bare (a dialog)
    // brings the desktop around it too.
    const Rect outer = Outer(id);
    const Rect all{0, 0, ScreenSize().w, ScreenSize().h};
    // On a 640x480 screen, a first window covering 200x150 puts out all 640x480; later windows put
    // out only their own outer area.
    Show(!shown_ && outer.intersected(all) != all ? all : outer);
    shown_ = true;
    return id;
  }
  void MoveWindow(WindowId id, const Rect& client) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    // Taken before the record changes, since Outer reads it; the union with the new place also
    // repaints what the window uncovers.
    const Rect before = Outer(id);
    screen_.MoveWindow(id, client);
    it->second.client = client;
    Show(before.united(Outer(id)));
  }
  void CloseWindow(WindowId id) override {
    if (!windows_.count(id)) return;
    // Must come before the erase: Outer throws for an id no longer in the map.
    const Rect before = Outer(id);
    screen_.CloseWindow(id);
    windows_.erase(id);
    std::erase(stacking_, id);
    Show(before);
  }
  void Present(WindowId id, const Surface& client, const Rect& dirty) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    const bool resized = client.width() != it->second.client.w || client.height() != it->second.client.h;
    screen_.Present(id, client, dirty);
    // `dirty` is in client pixels: with the client at (100, 80), a change at (5, 5) lands at (105,
    // 85) on the screen.
    Show(resized ? Outer(id) : dirty.translated(it->second.client.x, it->second.client.y));
  }

  void SetCursorVisible(bool visible) override { web::ShowCursor(visible); }
  bool CanShowDialogs() const override { return true; }
  bool AcquireInstanceLock() override { return true; }  // each page plays its own show
  std::string ProgramFolder() const override { return screen_.ProgramFolder(); }
  std::string FindFile(const std::string& path) const override { return ResolveDosPath(path); }
  const FileReader& Files() const override { return screen_.Files(); }
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override {
    return screen_.OpenFont(family, pixels, bold);
  }
  // Ends because each id in stacking_ also has an entry in windows_, so CloseWindow removes one
  // per turn. A second call finds nothing to close.
  void Shutdown() override {
    while (!stacking_.empty()) CloseWindow(stacking_.back());
    web::ShowCursor(true);
  }

 private:
  struct Window {
    Rect client;
    WindowStyle style;
  };

  // Static because it runs while screen_, the first member, is still being built. The canvas size
  // is read this once.
  static HeadlessOptions ScreenOptions(const WebOptions& options) {
    HeadlessOptions o;
    const Point size = web::CanvasSize();
    o.screen_width = size.x;
    o.screen_height = size.y;
    o.text = options.text;
    o.program_dir = options.program_dir;
    return o;
  }

  // A client of 200x150 at (100, 80) with a frame of 3 left, right and below and 22 above gives
  // 206x175 at (97, 58).
  Rect Outer(WindowId id) const {
    const Window& w = windows_.at(id);
    const FrameMetrics f = Frame(w.style);
    return {w.client.x - f.left, w.client.y - f.top, w.client.w + f.left + f.right, w.client.h + f.top + f.bottom};
  }

  // Gives the page's input its window, the way the headless display does: keys to the window in
  // front, the pointer to the window under it, in that window's client pixels.
  bool Route(InputEvent& ev) const {
    using K = InputEvent::Kind;
    if (stacking_.empty()) return false;
    if (ev.kind != K::MouseMove && ev.kind != K::MouseDown && ev.kind != K::MouseUp) {
      ev.window = stacking_.back();
      return true;
    }
    // Front to back, so the topmost window wins where they overlap. Frames count as part of the
    // window, so a client position can be negative: x 98 over a client at 100 becomes -2.
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
      if (!Outer(*it).contains(ev.x, ev.y)) continue;
      const Rect& c = windows_.at(*it).client;
      ev.window = *it;
      ev.x -= c.x;
      ev.y -= c.y;
      return true;
    }
    return false;
  }

  // Puts what the composed screen shows in `area` on the canvas.
  void Show(const Rect& area) {
    const Surface& s = screen_.screen();
    // Clipped first, because a window partly off the screen would otherwise have rows read outside
    // the surface.
    const Rect r = area.intersected(s.bounds());
    if (r.empty()) return;
    rgba_.resize(static_cast<std::size_t>(r.w) * r.h * 4);
    unsigned char* out = rgba_.data();
    for (int y = r.y; y < r.bottom(); ++y) {
      const Color* row = s.row(y) + r.x;
      for (int x = 0; x < r.w; ++x) {
        *out++ = static_cast<unsigned char>(Red(row[x]));
        *out++ = static_cast<unsigned char>(Green(row[x]));
        *out++ = static_cast<unsigned char>(Blue(row[x]));
        *out++ = 255;
      }
    }
    web::PutPixels(rgba_.data(), r.x, r.y, r.w, r.h);
  }

  HeadlessBackend screen_;
  double start_;
  std::map<WindowId, Window> windows_;
  std::vector<WindowId> stacking_;  // back to front, as on screen_
  std::vector<unsigned char> rgba_;
  bool shown_ = false;  // something was put on the canvas
};

}  // namespace

std::unique_ptr<Backend> MakeWebBackend(WebOptions options, std::string* error) {
  if (!web::HavePage()) {
    if (error) *error = "no page to play in (the browser build plays in its page; use --headless here)";
    return nullptr;
  }
  return std::make_unique<WebBackend>(std::move(options));
}

}  // namespace fjv::platform
