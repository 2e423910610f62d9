#pragma once
// The monitors as the X server has them now (RandR 1.5's monitor list, the primary first), and
// its word when they change. Without RandR, or with no monitor listed at all (every output
// switched off), the screen is one monitor: the root window's size.
#include <xcb/xcb.h>

#include <vector>

#include "platform/machine/Pixels.h"

namespace fjv::platform::x11 {

class Connection;

class Monitors {
 public:
  explicit Monitors(Connection& x);

  std::vector<Rect> List() const;
  // The screen's refresh rate in hertz, 0 where the server does not say.
  int RefreshRate() const;
  // Asks the server to say when the monitors change.
  void Watch();
  // True for the event by which the server says they changed.
  bool IsChange(const xcb_generic_event_t& e) const;

 private:
  Connection& x_;
  bool randr_ = false;
  uint8_t event_base_ = 0;
};

}  // namespace fjv::platform::x11
