/*
 * Connects to the compositor, lets it announce its globals and notes whether a seat is among them;
 * the connection is closed again before the answer is returned.
 */
#include "backends/sdl/WaylandProbe.h"

#include <wayland-client.h>

#include <cstring>

namespace fjv::platform::sdl {
namespace {

void Global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kListener{Global, GlobalRemove};

}  // namespace

WaylandState ProbeWayland(const std::string& display) {
  wl_display* d = wl_display_connect(display.empty() ? nullptr : display.c_str());
  if (!d) return WaylandState::None;
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(d);
  wl_registry_add_listener(registry, &kListener, &seat);
  // The listener runs inside this roundtrip, so seat is settled only after it. A failed roundtrip
  // counts as no compositor.
  const bool answered = wl_display_roundtrip(d) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(d);
  if (!answered) return WaylandState::None;
  return seat ? WaylandState::Usable : WaylandState::NoSeat;
}

}  // namespace fjv::platform::sdl
