#pragma once
// Whether a Wayland compositor can take the show. SDL cannot start on a compositor that offers
// no seat (no keyboard or pointer to end the show with): it crashes inside its own start-up. So
// the compositor is asked first, on a connection of our own.
#include <string>

namespace fjv::platform::sdl {

enum class WaylandState {
  None,    // no compositor to be reached
  NoSeat,  // a compositor, but without a seat
  Usable,
};

// `display` is WAYLAND_DISPLAY's value (empty: the default name).
WaylandState ProbeWayland(const std::string& display);

// Picks SDL's video driver before it starts: the compositor itself where WAYLAND_DISPLAY names a
// usable one (a host's window is an X window: then X11); X11 (Xwayland) where the compositor
// has no seat and DISPLAY is set; false, with `error` set, where neither can be had. A driver
// the user chose with SDL_VIDEODRIVER is left alone.
bool ChooseWayland(bool host, std::string* error);

}  // namespace fjv::platform::sdl
