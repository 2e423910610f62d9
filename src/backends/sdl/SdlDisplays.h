#pragma once
// The window systems the show may appear on, and what to say when none can be reached.
#include <string>

namespace fjv::platform::sdl {

// The video drivers SDL is to try, in order, when the user has not chosen one: an X server,
// then a Wayland compositor. Never SDL's own fall-backs, which show nothing (offscreen, dummy)
// and would run the show unseen for ever.
inline constexpr const char* kWindowSystems = "x11,wayland";

// The user's own choice of driver (SDL_VIDEODRIVER), which is followed as it is; nullptr when
// there is none.
const char* ChosenVideoDriver();

// Why the show cannot start when neither window system could be reached, with the display
// names that were tried (`display` and `wayland_display` as the environment gives them, either
// may be nullptr) and the way to run the show without one.
std::string NoDisplayMessage(const char* display, const char* wayland_display);

}  // namespace fjv::platform::sdl
