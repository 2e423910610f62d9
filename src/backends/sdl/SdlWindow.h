#pragma once
// One of the program's windows on the Wayland desktop. It repaints an expose or a lost and
// regained window from the form's own surface, which it was last shown, without asking the
// program.
#include <SDL.h>

#include <memory>
#include <span>

#include "platform/Backend.h"
#include "platform/Pixels.h"
#include "platform/Scale.h"

namespace fjv::platform::sdl {

class SdlWindow {
 public:
  // Null `handle()` (with SDL's error set) when the window could not be made. A saver window
  // covers the first output full screen.
  SdlWindow(const WindowSpec& spec, int zoom, Rect screen);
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
  // The client pixel under a pointer position given in the window's coordinates.
  Point ToClient(int x, int y) const;

 private:
  SDL_Surface* Target();
  Point WindowSize() const;
  FramePlacement Place(Point window) const;
  SDL_Rect Blit(SDL_Surface* target, const Surface& from, const Rect& area);
  SDL_Rect BlitScaled(SDL_Surface* target, const Surface& from, const Rect& to);
  // The part of `area` that `from` stores, with the frame's top-left corner at `o`.
  void BlitStored(SDL_Surface* target, const Surface& from, const Rect& area, Point o);
  Point FrameSize() const { return shown_ ? Point{shown_->width(), shown_->height()} : frame_size_; }

  SDL_Window* window_ = nullptr;
  WindowStyle style_;
  int zoom_;
  Rect screen_;
  Point frame_size_;                // the client's size until a surface was presented
  const Surface* shown_ = nullptr;  // the form's surface last presented
  SDL_Surface* last_target_ = nullptr;
};

}  // namespace fjv::platform::sdl
