#pragma once
// One of the program's windows on the Windows desktop. It repaints from the form's own surface
// (which stays put while the window is open) whenever Windows asks, without the program.
//   saver:   a topmost borderless popup over one monitor; the frame sits at its top-left corner
//            on the primary monitor, the other monitors' windows stay black
//   dialog:  a window with a caption and a fixed border, optionally owned by another window
//   box:     a dialog owned by the saver window, topmost like it
//   preview: a child of a screen-saver host's window, the frame scaled down to fill it
#include <span>

#include "platform/machine/Backend.h"
#include "platform/machine/Pixels.h"

#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {

enum class WindowKind { Saver, Blank, Dialog, Box, Preview };

bool IsDialog(WindowKind kind);

// The window styles of a kind, for creating it and for measuring its frame.
DWORD StyleOf(WindowKind kind);
DWORD ExStyleOf(WindowKind kind);

class Win32Window {
 public:
  // `place` is the window's rectangle in screen pixels (its client area for a dialog, its
  // parent's client area for a preview); `parent` the owner or the host's window, if any.
  // `handle()` is null when Windows would not make the window.
  Win32Window(WindowKind kind, const WindowSpec& spec, const RECT& place, HWND parent, void* owner_data);
  ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND handle() const { return hwnd_; }
  WindowKind kind() const { return kind_; }
  // The rectangle it was made for: for a saver's window, its monitor.
  Rect place() const { return place_; }
  // Forgets the handle: Windows destroyed the window itself (a host took its preview away).
  void Detach() { hwnd_ = nullptr; }

  void Move(const Rect& client);
  // Shows the parts `dirty` of `client`.
  void Present(const Surface& client, std::span<const Rect> dirty);
  // Answers WM_PAINT from the last frame.
  void Paint();

 private:
  void Blit(HDC dc, const Rect& area);
  void BlitScaled(HDC dc);

  WindowKind kind_;
  Rect place_;
  HWND hwnd_ = nullptr;
  const Surface* frame_ = nullptr;  // the form's surface, once it has presented
};

// Registers the window classes once per process; the window procedure receives `proc`'s calls.
void RegisterWindowClasses(HINSTANCE instance, WNDPROC proc);

}  // namespace fjv::platform::win32
