#pragma once
// The program's one connection to the X server: opened once, its atoms interned once, its
// screen's facts read once. Errors are values here: a request's error comes back on its reply
// or, for a request whose answer nobody waits for, as an event that the backend judges
// (XErrors.h). Nothing in XCB ends the process.
#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "platform/machine/Pixels.h"

namespace fjv::platform::x11 {

struct Atoms {
  xcb_atom_t wm_protocols, wm_delete_window, wm_take_focus, wm_class_type, net_wm_ping, net_wm_name, net_wm_icon,
      net_wm_pid, net_wm_state, net_wm_state_above, net_wm_state_skip_taskbar, net_wm_state_modal, net_wm_window_type,
      net_wm_window_type_normal, net_wm_window_type_dialog, net_active_window, motif_wm_hints, utf8_string,
      resource_manager, xdnd_aware, xdnd_enter, xdnd_position, xdnd_status, xdnd_drop, xdnd_finished;
};

class Connection {
 public:
  // Null, with `error` set, when the server cannot be reached.
  static std::unique_ptr<Connection> Open(std::string* error);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  xcb_connection_t* c() const { return c_; }
  xcb_window_t root() const { return screen_->root; }
  const xcb_screen_t& screen() const { return *screen_; }
  Point screen_size() const { return {screen_->width_in_pixels, screen_->height_in_pixels}; }
  const Atoms& atoms() const { return atoms_; }
  int fd() const { return xcb_get_file_descriptor(c_); }
  // True once the server has closed the connection or the stream broke.
  bool lost() const { return xcb_connection_has_error(c_) != 0; }
  // The server's pixels are our 0x00RRGGBB words as they are: 24-bit TrueColor in 32 bits,
  // in our byte order.
  bool pixels_are_ours() const { return pixels_are_ours_; }
  // The most bytes one request may carry.
  std::size_t max_request_bytes() const { return max_request_bytes_; }

  // Waits for everything sent so far to be answered.
  void Sync();
  // A property of 8-bit items or 32-bit items, replacing what was there.
  void SetProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& value);
  void SetProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const uint32_t* values, std::size_t n);
  // The text of an 8-bit property ("" when there is none).
  std::string Property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t max_bytes);
  // The request's error as the program says it ("" for none).
  static std::string Describe(const xcb_generic_error_t& e);

 private:
  Connection(xcb_connection_t* c, const xcb_screen_t* screen) : c_(c), screen_(screen) {}

  xcb_connection_t* c_;
  const xcb_screen_t* screen_;
  Atoms atoms_{};
  bool pixels_are_ours_ = false;
  std::size_t max_request_bytes_ = 0;
};

// Frees what XCB hands out with malloc.
struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

}  // namespace fjv::platform::x11
