/*
 * Opens a short-lived display connection through Xlib functions looked up by name, copies one
 * string out and closes everything again; a failure on the way gives an empty string.
 */
#include "backends/sdl/SdlXResources.h"

#include <SDL.h>

namespace fjv::platform::sdl {

std::string X11ResourceString() {
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return {};
  using OpenFn = void* (*)(const char*);
  using StringFn = char* (*)(void*);
  using CloseFn = int (*)(void*);
  const auto open = reinterpret_cast<OpenFn>(SDL_LoadFunction(lib, "XOpenDisplay"));
  const auto resources = reinterpret_cast<StringFn>(SDL_LoadFunction(lib, "XResourceManagerString"));
  const auto close = reinterpret_cast<CloseFn>(SDL_LoadFunction(lib, "XCloseDisplay"));
  std::string out;
  if (open && resources && close) {
    if (void* display = open(nullptr)) {
      // The string belongs to the display, so it is copied before the close.
      if (const char* s = resources(display)) out = s;
      close(display);
    }
  }
  SDL_UnloadObject(lib);
  return out;
}

}  // namespace fjv::platform::sdl
