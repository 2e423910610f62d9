#pragma once
// One of the program's windows on the desktop. It repaints an expose or a lost and regained
// window from the form's own surface, which it was last shown (no copy of its own), without
// asking the program. A saver window may also be a window the screen-saver host made:
// the program draws into it, scaled down when it is too small, and leaves it to the host.
#include <SDL.h>

#include <memory>
#include <span>

#include "platform/Backend.h"
#include "platform/Pixels.h"
#include "backends/sdl/SdlHostPane.h"
#include "platform/Scale.h"
#include "backends/sdl/SdlXPresent.h"

namespace fjv::platform::sdl {

// False where the window system places every window itself (Wayland).
bool PlacesWindows();

class SdlWindow {
 public:
  // Null `handle()` (with SDL's error set) when the window could not be made. A saver window
  // with a `host_window` draws into that X window instead of making its own; one without
  // covers `screen` (device pixels).
  SdlWindow(const WindowSpec& spec, int zoom, Rect screen, unsigned long host_window = 0);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  Uint32 sdl_id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  WindowStyle style() const { return style_; }

  void Move(const Rect& client);
  // A modal box: kept above `owner` by the window manager, raised and given the keyboard.
  void StayAbove(const SdlWindow& owner);
  // Takes the parts `dirty` of `client` and shows them, in one request to the display.
  void Present(const Surface& client, std::span<const Rect> dirty);
  // Shows the whole of the surface last presented again.
  void Refresh();
  // An X event about the host's window (resized: the part drawn in follows).
  void HostEvent(const SDL_Event& e);
  // The client pixel under a pointer position given in the window's coordinates.
  Point ToClient(int x, int y) const;

 private:
  SDL_Surface* Target();
  Point WindowSize() const;
  // Whether frames go straight to the X window (see SdlXPresent.h) rather than through SDL.
  bool Direct() const;
  FramePlacement Place(Point window) const;
  SDL_Rect Blit(SDL_Surface* target, const Surface& from, const Rect& area);
  SDL_Rect BlitScaled(SDL_Surface* target, const Surface& from, const Rect& to);
  // The part of `area` that `from` stores, with the frame's top-left corner at `o`.
  void BlitStored(SDL_Surface* target, const Surface& from, const Rect& area, Point o);
  Point FrameSize() const { return shown_ ? Point{shown_->width(), shown_->height()} : frame_size_; }

  std::unique_ptr<HostPane> pane_;  // under a host: where in its window the show draws
  std::unique_ptr<XPresenter> direct_;
  SDL_Window* window_ = nullptr;
  WindowStyle style_;
  int zoom_;
  bool hosted_ = false;
  Rect screen_;
  Point frame_size_;                // the client's size until a surface was presented
  const Surface* shown_ = nullptr;  // the form's surface last presented
  SDL_Surface* last_target_ = nullptr;
};

}  // namespace fjv::platform::sdl
