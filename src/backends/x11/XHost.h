#pragma once
// The window a screen-saver host made for the show (or the root window), and what the server is,
// whatever DISPLAY calls it.
#include <optional>
#include <string>

#include "platform/Pixels.h"

namespace fjv::platform::x11 {

class Connection;

struct HostWindowInfo {
  unsigned long id = 0;
  Point window;  // as it is
  Point size;    // at most the screen's
};

// The window `id` (0: the root window) with its size; nothing (with `error` set) when there is
// no such window, or when nothing can be drawn in it (an input-only window).
std::optional<HostWindowInfo> FindHostWindow(Connection& x, unsigned long id, std::string* error);

// A name for the X server, the same for every way of reaching it (":1", "unix:1",
// "localhost:1"): a random token the first copy of the program leaves on the root window, under
// a server grab so that two copies starting together agree. "" when the server will not keep it.
std::string ServerIdentity(Connection& x);

}  // namespace fjv::platform::x11
