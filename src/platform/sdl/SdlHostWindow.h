#pragma once
// The window a screen-saver host makes for the show (or the root window), found and watched
// through the X library loaded at run time, so that the program still starts where there is none.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/Rect.h"

namespace fjv::platform::sdl {

struct HostWindowInfo {
  unsigned long id = 0;
  Point size;
};

// The window `id` of the display named by DISPLAY (0: its root window) with its size; nothing
// (with `error` set) when there is no such window.
std::optional<HostWindowInfo> FindHostWindow(unsigned long id, std::string* error);

// SDL does not listen to a window it did not make: asks the server to tell SDL's connection when
// `window` changes size or needs repainting, and nothing else (the host owns the input).
void WatchHostWindow(SDL_Window* window);

}  // namespace fjv::platform::sdl
