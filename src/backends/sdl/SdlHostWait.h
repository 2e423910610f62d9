#pragma once
// The wait of the program's windows on X. SDL's own wait wakes every quarter second, and is
// woken, for an event another thread pushes (the signal watcher's), by a message to the
// program's first window, which in a host's window would go to the host; so this wait sleeps in
// the kernel instead, on the X connection and the signal watcher's descriptor, until one of
// them has something or the deadline comes.
#include <SDL.h>

#include <chrono>
#include <optional>

namespace fjv::platform::sdl {

// The descriptor of the X connection `window` lives on; -1 when it is not an X window.
int ConnectionFd(SDL_Window* window);

// Returns when `x_fd` or `wake_fd` can be read (either may be -1: not watched) or `deadline` has
// come, whichever is first; without a deadline, only for the descriptors. The X library's own
// queue must be empty when it is called (SDL's event pump leaves it so).
void WaitReadable(int x_fd, int wake_fd, std::optional<std::chrono::steady_clock::time_point> deadline);

}  // namespace fjv::platform::sdl
