#pragma once
// The window a screen-saver host makes for the show (or the root window), found and watched
// through the X library loaded at run time, so that the program still starts where there is none.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/Pixels.h"

namespace fjv::platform::sdl {

struct HostWindowInfo {
  unsigned long id = 0;
  Point size;
};

// The window `id` of the display named by DISPLAY (0: its root window) with its size, at most
// the screen's; nothing (with `error` set) when there is no such window, or when nothing can be
// drawn in it (an input-only window).
std::optional<HostWindowInfo> FindHostWindow(unsigned long id, std::string* error);

// SDL does not listen to a window it did not make: asks the server to tell SDL's connection when
// `window` changes size or needs repainting, and nothing else (the host owns the input).
void WatchHostWindow(SDL_Window* window);

// Lets go of the host's window, leaving the X window as it is, and waits until the X server has
// answered everything sent about it: an error about a window the host has destroyed meanwhile
// must come while it is still trapped (see below), not once SDL has let go of the display.
void ReleaseHostWindow(SDL_Window* window);

// The host destroys its window when it is done with the show, perhaps before its signal
// arrives. From here on an X error about `window`, or any BadWindow or BadDrawable (the
// host's is the only window the program touches), marks it as gone instead of ending the
// process; and every X event reaches the queue (SDL_SYSWMEVENT), so that its destruction can
// be seen.
void TrapHostWindowErrors(unsigned long window);
// True once an X request found the host's window gone, or `e` reports its destruction.
bool HostWindowGone();
bool HostWindowDestroyed(const SDL_Event& e, unsigned long window);

}  // namespace fjv::platform::sdl
