#include "backends/wayland/WaylandDisplay.h"

#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-output-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/machine/Errors.h"
#include "backends/posix/Wait.h"

namespace fjv::platform::wayland {
namespace {

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t version, uint32_t most) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(version, most)));
}

const xdg_wm_base_listener kPings{
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

}  // namespace

Display::Display(wl_display* display)
    : display_(display), outputs_(std::make_unique<Outputs>([this] {
        if (outputs_changed_) outputs_changed_();
      })) {}

Display::Connection Display::Connect(const std::string& name) {
  Connection c;
  const std::string shown = name.empty() ? std::string("wayland-0") : name;
  // A name is looked for in the runtime folder: without one there is nothing to find (and the
  // library would say so on stderr); a socket handed over (WAYLAND_SOCKET) or a path needs none.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* socket = std::getenv("WAYLAND_SOCKET");
  if ((!runtime || !*runtime) && !(socket && *socket) && (name.empty() || name[0] != '/')) {
    c.error = "no Wayland compositor at '" + shown + "' (XDG_RUNTIME_DIR not set)";
    return c;
  }
  wl_display* d = wl_display_connect(name.empty() ? nullptr : name.c_str());
  if (!d) {
    c.error = "no Wayland compositor at '" + shown + "'";
    return c;
  }
  std::unique_ptr<Display> display(new Display(d));
  display->registry_ = wl_display_get_registry(d);
  static const wl_registry_listener listener{.global = &Display::Global, .global_remove = &Display::GlobalRemove};
  wl_registry_add_listener(display->registry_, &listener, display.get());
  // The globals, then what the outputs and the seat say of themselves.
  // NOLINTNEXTLINE(misc-redundant-expression): two round trips, the second answers what the first brought
  if (wl_display_roundtrip(d) < 0 || wl_display_roundtrip(d) < 0) {
    c.error = "the Wayland compositor '" + shown + "' did not answer";
    return c;
  }
  if (!display->compositor_ || !display->shm_ || !display->wm_base_) {
    c.state = State::NoSeat;  // nothing a window could be made with either
    c.error = "the Wayland compositor '" + shown + "' offers no desktop windows (xdg-shell)";
    return c;
  }
  if (!display->seat_) {
    c.state = State::NoSeat;
    c.error = "the Wayland compositor '" + shown + "' has no seat (no keyboard or pointer)";
    return c;
  }
  c.state = State::Usable;
  c.display = std::move(display);
  return c;
}

Display::~Display() {
  seat_.reset();
  if (decorations_) zxdg_decoration_manager_v1_destroy(decorations_);
  if (fractional_) wp_fractional_scale_manager_v1_destroy(fractional_);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (xdg_outputs_) zxdg_output_manager_v1_destroy(xdg_outputs_);
  if (wm_base_) xdg_wm_base_destroy(wm_base_);
  if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  outputs_.reset();
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

void Display::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* d = static_cast<Display*>(data);
  const std::string i = interface;
  if (i == wl_compositor_interface.name) {
    d->compositor_ = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (i == wl_shm_interface.name) {
    d->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (i == wl_subcompositor_interface.name) {
    d->subcompositor_ = Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
  } else if (i == xdg_wm_base_interface.name) {
    d->wm_base_ = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(d->wm_base_, &kPings, d);
  } else if (i == wp_viewporter_interface.name) {
    d->viewporter_ = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
  } else if (i == wp_fractional_scale_manager_v1_interface.name) {
    d->fractional_ = Bind<wp_fractional_scale_manager_v1>(registry, name, &wp_fractional_scale_manager_v1_interface,
                                                          version, 1);
  } else if (i == zxdg_decoration_manager_v1_interface.name) {
    d->decorations_ = Bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version,
                                                       1);
  } else if (i == zxdg_output_manager_v1_interface.name) {
    d->xdg_outputs_ = Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 2);
    d->outputs_->SetXdgManager(d->xdg_outputs_);
  } else if (i == wl_output_interface.name) {
    d->outputs_->Add(registry, name, version);
  } else if (i == wl_seat_interface.name && !d->seat_) {
    // The show and its dialogs take their input from the first seat.
    auto* seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
    d->seat_name_ = name;
    d->seat_ = std::make_unique<Seat>(seat, d->compositor_, d->shm_, [d](const SeatEvent& e) {
      if (d->seat_sink_) d->seat_sink_(e);
    });
  }
}

void Display::GlobalRemove(void* data, wl_registry*, uint32_t name) {
  auto* d = static_cast<Display*>(data);
  if (d->seat_ && name == d->seat_name_) {
    d->seat_.reset();
    d->seat_name_ = 0;
    return;
  }
  d->outputs_->Remove(name);
}

void Display::Fail() {
  const int code = wl_display_get_error(display_);
  if (code == EPROTO) {
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    const uint32_t error = wl_display_get_protocol_error(display_, &interface, &id);
    throw ProgramEnd{status::kFailed, "fjordvue: the Wayland compositor refused a request (" +
                                          std::string(interface ? interface->name : "?") + " error " +
                                          std::to_string(error) + ")"};
  }
  throw ProgramEnd{status::kFailed, "fjordvue: the Wayland compositor connection was lost"};
}

void Display::Dispatched(int result) {
  if (result < 0 || wl_display_get_error(display_) != 0) Fail();
  if (seat_ && !seat_->failure().empty()) throw ProgramEnd{status::kFailed, "fjordvue: " + seat_->failure()};
}

void Display::Pump() { Read(false, -1, std::nullopt); }

void Display::Send() {
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) Fail();
}

void Display::Wait(int wake_fd, std::optional<std::chrono::steady_clock::time_point> deadline) {
  Read(true, wake_fd, deadline);
}

void Display::Read(bool wait, int wake_fd, std::optional<std::chrono::steady_clock::time_point> deadline) {
  while (wl_display_prepare_read(display_) != 0) Dispatched(wl_display_dispatch_pending(display_));
  // A full socket takes the rest at the next turn; a broken one shows in the read.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    Fail();
  }
  // Woken by the deadline alone, the connection had nothing: no call to read it. Else the
  // library reads without blocking: with nothing there (no wait, or a wake for another reason)
  // it reads nothing, at the cost of one call, as a look would cost.
  if (wait && !posix::WaitReadable(wl_display_get_fd(display_), wake_fd, deadline)) {
    wl_display_cancel_read(display_);
    return;
  }
  if (wl_display_read_events(display_) < 0) Fail();
  Dispatched(wl_display_dispatch_pending(display_));
}

void Display::Roundtrip() { Dispatched(wl_display_roundtrip(display_)); }

void Display::CompileKeymap() {
  if (!seat_ || !seat_->KeymapPending()) return;
  // What is written goes first: the compiling must not hold back the windows' pixels.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) Fail();
  seat_->CompileKeymap();
  if (!seat_->failure().empty()) throw ProgramEnd{status::kFailed, "fjordvue: " + seat_->failure()};
}

}  // namespace fjv::platform::wayland
