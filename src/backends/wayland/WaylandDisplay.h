#pragma once
// The one connection to the compositor: its globals (bound once), the outputs and the seat, the
// compositor's pings answered, and the reading of its events, without waiting or waiting on the
// connection and one more descriptor at once. A connection the compositor broke or a request it
// refused ends the run through the program's own way out (ProgramEnd, status 1), as does a
// fault of the seat's (a keymap that does not compile); nothing is thrown from inside the
// library's callbacks.
#include <wayland-client.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/wayland/WaylandOutputs.h"
#include "backends/wayland/WaylandSeat.h"

struct xdg_wm_base;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct zxdg_decoration_manager_v1;

namespace fjv::platform::wayland {

class Display {
 public:
  enum class State {
    None,    // no compositor to be reached
    NoSeat,  // a compositor, but without a keyboard or pointer to end the show with
    Usable,
  };
  struct Connection {
    std::unique_ptr<Display> display;  // only when Usable
    State state = State::None;
    std::string error;
  };
  // `name` is WAYLAND_DISPLAY's value ("": the compositor's default name).
  static Connection Connect(const std::string& name);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  wl_subcompositor* subcompositor() const { return subcompositor_; }
  xdg_wm_base* wm_base() const { return wm_base_; }
  wp_viewporter* viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* fractional_scale() const { return fractional_; }
  zxdg_decoration_manager_v1* decorations() const { return decorations_; }
  const Outputs& outputs() const { return *outputs_; }
  Seat* seat() const { return seat_.get(); }

  // Where the seat's input goes, and who hears of the outputs changing.
  void SetSeatSink(Seat::Sink sink) { seat_sink_ = std::move(sink); }
  void SetOutputsChanged(std::function<void()> changed) { outputs_changed_ = std::move(changed); }

  // Sends what is written and handles what has arrived, without waiting.
  void Pump();
  // Sends what is written.
  void Send();
  // Sleeps until the compositor has said something, `wake_fd` (-1: none) can be read or
  // `deadline` has come, then handles what has arrived.
  void Wait(int wake_fd, std::optional<std::chrono::steady_clock::time_point> deadline);
  // Until the compositor has handled everything sent so far.
  void Roundtrip();
  // The seat's keymap compiled now, if it is still to be (see Seat::CompileKeymap), after
  // sending what is written.
  void CompileKeymap();

 private:
  Display(wl_display* display);
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void GlobalRemove(void* data, wl_registry*, uint32_t name);
  void Read(bool wait, int wake_fd, std::optional<std::chrono::steady_clock::time_point> deadline);
  void Dispatched(int result);
  [[noreturn]] void Fail();

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractional_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  zxdg_output_manager_v1* xdg_outputs_ = nullptr;
  std::unique_ptr<Outputs> outputs_;
  std::function<void()> outputs_changed_;
  std::unique_ptr<Seat> seat_;
  uint32_t seat_name_ = 0;
  Seat::Sink seat_sink_;
};

}  // namespace fjv::platform::wayland
