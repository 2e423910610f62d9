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

}  // namespace fjv::platform::sdl
