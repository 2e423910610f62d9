#pragma once
// The window systems the show may appear on, and what to say when none can be reached.
#include <string>

namespace fjv::platform::sdl {

// The video driver SDL is to use when the user has not chosen one: the X server (a Wayland
// compositor has the program's own backend). Never SDL's own fall-backs, which show nothing
// (offscreen, dummy) and would run the show unseen for ever.
inline constexpr const char* kWindowSystems = "x11";

// The user's own choice of driver (SDL_VIDEODRIVER), which is followed as it is; nullptr when
// there is none.
const char* ChosenVideoDriver();

// Why the show cannot start when neither window system could be reached, with the display
// names that were tried (`display` and `wayland_display` as the environment gives them, either
// may be nullptr) and the way to run the show without one.
std::string NoDisplayMessage(const char* display, const char* wayland_display);

}  // namespace fjv::platform::sdl
