#pragma once
// What to say when no window system can be reached.
#include <string>

namespace fjv::platform::sdl {

// Why the show cannot start when neither window system could be reached, with the display
// names that were tried (`display` and `wayland_display` as the environment gives them, either
// may be nullptr) and the way to run the show without one.
std::string NoDisplayMessage(const char* display, const char* wayland_display);

}  // namespace fjv::platform::sdl
