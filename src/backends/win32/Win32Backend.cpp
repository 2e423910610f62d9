#include "backends/win32/Win32Backend.h"

#include <bitset>
#include <map>
#include <vector>

#include "platform/machine/Errors.h"
#include "platform/machine/InputQueue.h"
#include "platform/machine/MonitorCovers.h"
#include "platform/machine/Scale.h"
#include "backends/win32/Win32Clock.h"
#include "backends/win32/Win32FileReader.h"
#include "backends/win32/Win32Session.h"
#include "backends/win32/Win32Strings.h"
#include "backends/win32/Win32Text.h"
#include "backends/win32/Win32Window.h"

#include "backends/win32/WinApi.h"
#include <windowsx.h>

namespace fjv::platform {
namespace {

using win32::Win32Window;
using win32::WindowKind;

int ShiftState() {
  return (GetKeyState(VK_SHIFT) < 0 ? kShiftMask : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrlMask : 0) |
         (GetKeyState(VK_MENU) < 0 ? kAltMask : 0);
}

int Buttons(WPARAM keys) {
  return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0);
}

struct Monitors {
  std::vector<RECT> all;
  RECT primary{};
};

Monitors ListMonitors() {
  Monitors found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        auto* f = reinterpret_cast<Monitors*>(data);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          if (info.dwFlags & MONITORINFOF_PRIMARY) f->primary = info.rcMonitor;
          f->all.push_back(info.rcMonitor);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (found.primary.right <= found.primary.left) {
    found.primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (found.all.empty()) found.all.push_back(found.primary);
  }
  return found;
}

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

class Win32Backend final : public PumpedBackend {
 public:
  explicit Win32Backend(const Win32Options& options) : options_(options) {
    win32::RegisterWindowClasses(GetModuleHandleW(nullptr), &Win32Backend::Proc);
    if (options_.preview_window) {
      RECT r{};
      GetClientRect(Host(), &r);
      // The window itself when it holds the show, else the smallest screen of its shape that
      // does, drawn scaled down (the same rule as a host's window on X11).
      screen_ = ChooseHostScreen("", {r.right - r.left, r.bottom - r.top}, 0).logical;
    } else {
      const RECT primary = ListMonitors().primary;
      screen_ = {primary.right - primary.left, primary.bottom - primary.top};
    }
  }

  ~Win32Backend() override { Shutdown(); }

  std::string name() const override { return "win32"; }
  Size ScreenSize() const override { return screen_; }

  FrameMetrics Frame(WindowStyle style) const override {
    if (style != WindowStyle::Dialog) return {};
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, win32::StyleOf(WindowKind::Dialog), FALSE, win32::ExStyleOf(WindowKind::Dialog));
    return {-r.left, -r.top, r.right - 100, r.bottom - 100};
  }

  long long NowMs() override { return clock_.NowMs(); }

  void WaitUntil(std::optional<long long> deadline) override {
    for (Pump(); queue_.empty(); Pump()) {
      if (deadline && clock_.NowMs() >= *deadline) return;
      clock_.SleepUntilMessage(deadline);
    }
  }

  WindowId OpenWindow(const WindowSpec& spec) override {
    const WindowId id = next_id_++;
    windows_[id];
    const auto add = [&](WindowKind kind, const RECT& place, HWND parent, const WindowSpec& s) {
      if (!AddPart(id, kind, place, parent, s))
        throw ProgramEnd{1, "fjordvue: cannot open a window (error " + std::to_string(GetLastError()) + ")"};
    };
    if (spec.style == WindowStyle::Dialog) {
      const RECT place{spec.client.x, spec.client.y, spec.client.right(), spec.client.bottom()};
      // An owned window stays above its owner: a box above the show, the setup dialog above the
      // host's settings window.
      HWND owner = reinterpret_cast<HWND>(options_.owner_window);
      bool above_show = false;
      if (spec.owner)
        if (auto it = windows_.find(*spec.owner); it != windows_.end() && !it->second.parts.empty()) {
          owner = it->second.parts.front()->handle();
          above_show = it->second.parts.front()->kind() == WindowKind::Saver;
        }
      add(above_show ? WindowKind::Box : WindowKind::Dialog, place, owner, spec);
    } else if (options_.preview_window) {
      RECT r{};
      GetClientRect(Host(), &r);
      add(WindowKind::Preview, r, Host(), spec);
    } else {
      // The show on the primary monitor, every other monitor black.
      const RECT primary = ListMonitors().primary;
      add(WindowKind::Saver, primary, nullptr, spec);
      origin_ = {primary.left, primary.top};
      saver_ = id;
      saver_title_ = spec.title;
      CoverMonitors();
    }
    return id;
  }

  void MoveWindow(WindowId id, const Rect& client) override {
    if (auto it = windows_.find(id); it != windows_.end())
      for (auto& w : it->second.parts) w->Move(client);
  }

  void CloseWindow(WindowId id) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    for (auto& w : it->second.parts) by_hwnd_.erase(w->handle());
    windows_.erase(it);
  }

  void Present(WindowId id, const Surface& client, const Rect& dirty) override {
    PresentRects(id, client, std::span<const Rect>(&dirty, 1));
  }

  void PresentRects(WindowId id, const Surface& client, std::span<const Rect> dirty) override {
    if (auto it = windows_.find(id); it != windows_.end())
      for (auto& w : it->second.parts) w->Present(client, dirty);
  }

  void SetCursorVisible(bool visible) override {
    // A preview's cursor is the host's: its window shares our input state.
    if (previewing()) return;
    // To the first count on the asked-for side, from wherever Windows' counter stands.
    if (visible) {
      for (int c = ::ShowCursor(FALSE), i = 0; c < 0 && i < kCursorSteps; ++i) c = ::ShowCursor(TRUE);
    } else {
      for (int c = ::ShowCursor(TRUE), i = 0; c >= 0 && i < kCursorSteps; ++i) c = ::ShowCursor(FALSE);
    }
  }

  // The program's cursor calls are Windows' own counter, but under a host, whose cursor it is.
  std::optional<int> StepCursorCount(bool show) override {
    if (previewing()) return std::nullopt;
    return ::ShowCursor(show ? TRUE : FALSE);
  }

  // A preview's windows are the host's to show; the program's own would open out of sight.
  bool CanShowDialogs() const override { return !previewing(); }

  bool AcquireInstanceLock() override {
    // The host's settings preview and the saver itself may run side by side.
    if (previewing()) return lock_.Acquire("FJORDVUE-preview-" + std::to_string(options_.preview_window));
    return lock_.Acquire("FJORDVUE");
  }

  std::string ProgramFolder() const override { return win32::ProgramFolder(); }
  // Windows' own file system matches names ignoring case, and takes backslashes as they are.
  std::string FindFile(const std::string& path) const override { return path; }
  const FileReader& Files() const override { return files_; }

  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override {
    return text_.OpenFont(family, pixels, bold);
  }

  void Shutdown() override {
    // Forgotten before they go, so that their going is not taken for the host's doing.
    by_hwnd_.clear();
    windows_.clear();
    queue_.clear();
    SetCursorVisible(true);
  }

 private:
  // WM_KEYDOWN's previous-state bit: the key was down before this message.
  static constexpr LPARAM kWasDown = LPARAM{1} << 30;
  // The keys whose press the program has seen and whose release it has not.
  std::bitset<256> pressed_;
  // The key-down just passed over: the character it types is passed over too.
  bool held_char_ = false;

  // Enough steps to cross from any count the program leaves to the other side.
  static constexpr int kCursorSteps = 64;

  struct Entry {
    std::vector<std::unique_ptr<Win32Window>> parts;
  };

  // A window of the program's window `id`; false when Windows would not make it.
  bool AddPart(WindowId id, WindowKind kind, const RECT& place, HWND parent, const WindowSpec& spec) {
    auto w = std::make_unique<Win32Window>(kind, spec, place, parent, this);
    if (!w->handle()) return false;
    by_hwnd_[w->handle()] = id;
    windows_.at(id).parts.push_back(std::move(w));
    return true;
  }

  // The saver's black windows over the other monitors, made again as the monitors change.
  void CoverMonitors() {
    const auto it = windows_.find(saver_);
    if (it == windows_.end() || it->second.parts.empty()) return;
    auto& parts = it->second.parts;
    std::vector<std::size_t> blanks;
    std::vector<Rect> covered;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i]->kind() == WindowKind::Blank) {
        blanks.push_back(i);
        covered.push_back(parts[i]->place());
      }
    const Monitors monitors = ListMonitors();
    std::vector<Rect> places;
    for (const RECT& r : monitors.all) places.push_back(ToRect(r));
    const CoverPlan plan = PlanCovers(places, parts.front()->place(), covered);
    // From the back, so that the places of those still to go stay right.
    for (auto c = plan.close.rbegin(); c != plan.close.rend(); ++c) {
      const auto part = parts.begin() + static_cast<std::ptrdiff_t>(blanks[*c]);
      by_hwnd_.erase((*part)->handle());
      parts.erase(part);
    }
    WindowSpec spec;
    spec.style = WindowStyle::Saver;
    spec.title = saver_title_;
    // A monitor left lit is a lesser fault than a show that will not go on: it goes on without.
    for (const std::size_t i : plan.open) AddPart(saver_, WindowKind::Blank, monitors.all[i], nullptr, spec);
  }

  HWND Host() const { return reinterpret_cast<HWND>(options_.preview_window); }
  bool previewing() const { return options_.preview_window != 0; }

  void Pump() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) throw ProgramEnd{0, {}};
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (monitors_changed_) {
      monitors_changed_ = false;
      CoverMonitors();
    }
    // Ended here rather than inside the window procedure: nothing may unwind through Windows.
    if (host_gone_) throw ProgramEnd{0, {}};
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Handle(hwnd, msg, wp, lp);
  }

  Win32Window* Part(HWND hwnd, WindowId* id) {
    auto it = by_hwnd_.find(hwnd);
    if (it == by_hwnd_.end()) return nullptr;
    *id = it->second;
    for (auto& w : windows_.at(it->second).parts)
      if (w->handle() == hwnd) return w.get();
    return nullptr;
  }

  void Push(InputEvent::Kind kind, WindowId id, int code, int shift, Point at = {}, int button = 0) {
    queue_.Push({kind, id, code, shift, at.x, at.y, button});
  }

  // A pointer position on one of the saver's monitor windows, in the primary window's pixels.
  Point ClientPoint(const Win32Window& w, LPARAM lp) const {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (w.kind() == WindowKind::Blank) {
      ClientToScreen(w.handle(), &p);
      return {p.x - origin_.x, p.y - origin_.y};
    }
    return {p.x, p.y};
  }

  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    using K = InputEvent::Kind;
    WindowId id = 0;
    Win32Window* w = Part(hwnd, &id);
    if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
    // Under a host, keys and the pointer are the host's to watch.
    const bool input = previewing() &&
                       ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST));
    if (input) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
      case WM_PAINT: w->Paint(); return 0;
      case WM_ERASEBKGND:
        // The saver's windows are black from the class; the dialog paints every pixel itself.
        if (win32::IsDialog(w->kind())) return 1;
        break;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        // A key already down when the keyboard came to us (its previous-state bit set, and no
        // press of it seen) is no press: its repeats, the characters they type and its release
        // are passed over until it has been released once.
        const std::size_t vk = static_cast<std::size_t>(wp) & 0xFF;
        held_char_ = (lp & kWasDown) != 0 && !pressed_.test(vk);
        if (held_char_) return 0;
        pressed_.set(vk);
        Push(K::KeyDown, id, static_cast<int>(wp), ShiftState());
        // Alt+F4 closes the dialog as Windows closes any window; other Alt keys open no menu.
        if (msg == WM_SYSKEYDOWN && wp == VK_F4) break;
        return 0;
      }
      case WM_KEYUP:
      case WM_SYSKEYUP: {
        const std::size_t vk = static_cast<std::size_t>(wp) & 0xFF;
        if (!pressed_.test(vk)) return 0;
        pressed_.reset(vk);
        Push(K::KeyUp, id, static_cast<int>(wp), ShiftState());
        return 0;
      }
      case WM_CHAR:
        if (held_char_) return 0;
        if (const int c = win32::AnsiCode(static_cast<wchar_t>(wp)); c != 0) Push(K::Char, id, c, ShiftState());
        return 0;
      case WM_SYSCHAR: return 0;  // no beep, no menu
      case WM_MOUSEMOVE: Push(K::MouseMove, id, 0, ShiftState(), ClientPoint(*w, lp), Buttons(wp)); return 0;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        SetCapture(hwnd);
        Push(K::MouseDown, id, 0, ShiftState(), ClientPoint(*w, lp),
             msg == WM_LBUTTONDOWN   ? 1
             : msg == WM_RBUTTONDOWN ? 2
                                     : 4);
        return 0;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        if (Buttons(wp) == 0) ReleaseCapture();
        Push(K::MouseUp, id, 0, ShiftState(), ClientPoint(*w, lp),
             msg == WM_LBUTTONUP   ? 1
             : msg == WM_RBUTTONUP ? 2
                                   : 4);
        return 0;
      case WM_CLOSE: Push(K::Close, id, 0, 0); return 0;
      case WM_SYSCOMMAND:
        // While the show runs, Windows must not start a screen saver over it.
        if ((wp & 0xFFF0) == SC_SCREENSAVE || (wp & 0xFFF0) == SC_KEYMENU) return 0;
        break;
      case WM_DISPLAYCHANGE:
        // Every top-level window hears of it; the covers are made again once the message is out.
        monitors_changed_ = true;
        break;
      case WM_DESTROY:
        // Our own windows go through CloseWindow, which forgets them first: this one was taken
        // away with its parent, the host's preview window.
        if (w->kind() == WindowKind::Preview) host_gone_ = true;
        w->Detach();
        by_hwnd_.erase(hwnd);
        return 0;
      default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  Win32Options options_;
  win32::Win32Clock clock_;
  win32::InstanceMutex lock_;
  win32::GdiText text_;
  win32::Win32FileReader files_;
  Size screen_;
  Point origin_;  // the primary monitor's top-left corner on the virtual screen
  std::map<WindowId, Entry> windows_;
  std::map<HWND, WindowId> by_hwnd_;
  WindowId next_id_ = 1;
  bool host_gone_ = false;
  WindowId saver_ = 0;  // the show's window, when there is one
  std::string saver_title_;
  bool monitors_changed_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeWin32Backend(const Win32Options& options, std::string* error) {
  if (options.preview_window && !IsWindow(reinterpret_cast<HWND>(options.preview_window))) {
    if (error) *error = "the preview window " + std::to_string(options.preview_window) + " does not exist";
    return nullptr;
  }
  return std::make_unique<Win32Backend>(options);
}

}  // namespace fjv::platform
