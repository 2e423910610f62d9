#include "backends/win32/Win32Window.h"

#include <algorithm>
#include <string>

#include "backends/win32/Win32Dib.h"
#include "backends/win32/Win32Strings.h"

namespace fjv::platform::win32 {
namespace {

constexpr wchar_t kSaverClass[] = L"FjordvueSaver";
constexpr wchar_t kDialogClass[] = L"FjordvueDialog";
// The icon resource that the build puts into the program.
constexpr int kIconResource = 1;

}  // namespace

bool IsDialog(WindowKind kind) { return kind == WindowKind::Dialog || kind == WindowKind::Box; }

DWORD StyleOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::Saver:
    case WindowKind::Blank: return WS_POPUP;
    case WindowKind::Dialog:
    case WindowKind::Box: return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case WindowKind::Preview: return WS_CHILD;
  }
  return WS_POPUP;
}

DWORD ExStyleOf(WindowKind kind) {
  switch (kind) {
    // The show's window is topmost and nothing more, as Windows' own saver template makes it:
    // a tool window is one a window manager under Wine never activates (it is off the
    // taskbar), so a key would not reach the show. The black covers are never to be active.
    case WindowKind::Saver: return WS_EX_TOPMOST;
    case WindowKind::Blank: return WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    case WindowKind::Dialog: return WS_EX_DLGMODALFRAME;
    case WindowKind::Box: return WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    case WindowKind::Preview: return 0;
  }
  return 0;
}

void RegisterWindowClasses(HINSTANCE instance, WNDPROC proc) {
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // Black from the first moment, before the program's first frame arrives.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kSaverClass;
  RegisterClassExW(&wc);
  wc.hbrBackground = nullptr;  // the dialog paints all of itself
  wc.lpszClassName = kDialogClass;
  RegisterClassExW(&wc);
}

Win32Window::Win32Window(WindowKind kind, const WindowSpec& spec, const RECT& place, HWND parent, void* owner_data)
    : kind_(kind), place_{place.left, place.top, place.right - place.left, place.bottom - place.top} {
  RECT outer = place;
  if (IsDialog(kind)) AdjustWindowRectEx(&outer, StyleOf(kind), FALSE, ExStyleOf(kind));
  const std::wstring title = Widen(spec.title);
  hwnd_ = CreateWindowExW(ExStyleOf(kind), IsDialog(kind) ? kDialogClass : kSaverClass, title.c_str(), StyleOf(kind),
                          outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, parent, nullptr,
                          GetModuleHandleW(nullptr), owner_data);
  if (!hwnd_) return;
  ShowWindow(hwnd_, kind == WindowKind::Preview ? SW_SHOWNA : SW_SHOW);
  if (kind != WindowKind::Preview && kind != WindowKind::Blank) SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

Win32Window::~Win32Window() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void Win32Window::Move(const Rect& client) {
  if (!IsDialog(kind_) || !hwnd_) return;  // the others cover what they cover
  RECT outer{client.x, client.y, client.right(), client.bottom()};
  AdjustWindowRectEx(&outer, StyleOf(kind_), FALSE, ExStyleOf(kind_));
  SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Present(const Surface& client, std::span<const Rect> dirty) {
  if (!hwnd_ || kind_ == WindowKind::Blank) return;
  frame_ = &client;
  HDC dc = GetDC(hwnd_);
  if (!dc) return;
  // A scaled-down frame is filtered as a whole, so that no seam shows where a change ends.
  if (kind_ == WindowKind::Preview) BlitScaled(dc);
  else
    for (const Rect& r : dirty) Blit(dc, r.intersected(client.bounds()));
  ReleaseDC(hwnd_, dc);
}

void Win32Window::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (!dc) return;
  if (kind_ == WindowKind::Preview) {
    BlitScaled(dc);
  } else {
    const RECT& r = ps.rcPaint;
    const bool framed = kind_ != WindowKind::Blank && frame_;
    if (framed) Blit(dc, Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}.intersected(frame_->bounds()));
    // Beyond the frame the window is black.
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const int fw = framed ? frame_->width() : 0;
    const int fh = framed ? frame_->height() : 0;
    const RECT right{std::max<LONG>(r.left, fw), r.top, r.right, r.bottom};
    const RECT below{r.left, std::max<LONG>(r.top, fh), std::min<LONG>(r.right, fw), r.bottom};
    if (right.left < right.right) FillRect(dc, &right, black);
    if (below.left < below.right && below.top < below.bottom) FillRect(dc, &below, black);
  }
  EndPaint(hwnd_, &ps);
}

void Win32Window::Blit(HDC dc, const Rect& area) {
  if (area.empty() || !frame_ || frame_->empty()) return;
  // What the frame does not store is its fill colour.
  const Rect kept = frame_->stored(), s = area.intersected(kept);
  Rect rest[4];
  const int n = Subtract(area, s, rest);
  if (n > 0) {
    const Color c = frame_->fill();
    HBRUSH brush = CreateSolidBrush(RGB(Red(c), Green(c), Blue(c)));
    for (int i = 0; i < n; ++i) {
      const RECT r{rest[i].x, rest[i].y, rest[i].right(), rest[i].bottom()};
      FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
  }
  if (s.empty()) return;
  // Only the rows of `s` go to the device: a band of the stored part that starts at its top row.
  const BITMAPINFO info = DibInfo(frame_->stride(), s.h);
  SetDIBitsToDevice(dc, s.x, s.y, s.w, s.h, s.x - kept.x, 0, 0, s.h, frame_->at(kept.x, s.y), &info, DIB_RGB_COLORS);
}

void Win32Window::BlitScaled(HDC dc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  if (!frame_ || frame_->empty() || r.right <= 0 || r.bottom <= 0) return;
  // Filtering wants the whole frame in memory; only the scaled preview pays for it.
  const Surface whole = frame_->Whole();
  const BITMAPINFO info = DibInfo(frame_->width(), frame_->height());
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, 0, 0, r.right, r.bottom, 0, 0, frame_->width(), frame_->height(), whole.row(0), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace fjv::platform::win32
