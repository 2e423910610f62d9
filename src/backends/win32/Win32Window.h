#pragma once
// One of the program's windows on the Windows desktop. It keeps its own copy of the last frame
// the program presented and repaints from it whenever Windows asks, without the program.
//   saver:   a topmost borderless popup over one monitor; the frame sits at its top-left corner
//            on the primary monitor, the other monitors' windows stay black
//   dialog:  a window with a caption and a fixed border, optionally owned by another window
//   box:     a dialog owned by the saver window, topmost like it
//   preview: a child of a screen-saver host's window, the frame scaled down to fill it
#include "platform/Backend.h"
#include "platform/Pixels.h"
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
  // Forgets the handle: Windows destroyed the window itself (a host took its preview away).
  void Detach() { hwnd_ = nullptr; }

  void Move(const Rect& client);
  // Takes the rows of `dirty` from `client` and shows them.
  void Present(const Surface& client, const Rect& dirty);
  // Answers WM_PAINT from the last frame.
  void Paint();

 private:
  void Blit(HDC dc, const Rect& area);
  void BlitScaled(HDC dc);

  WindowKind kind_;
  HWND hwnd_ = nullptr;
  Surface frame_;
};

// Registers the window classes once per process; the window procedure receives `proc`'s calls.
void RegisterWindowClasses(HINSTANCE instance, WNDPROC proc);

}  // namespace fjv::platform::win32
