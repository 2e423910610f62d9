#pragma once
// The window a screen-saver host made for the show (or the root window), and the authority file
// the connection would read.
#include <optional>
#include <string>

#include "platform/machine/Pixels.h"

namespace fjv::platform::x11 {

class Connection;

struct HostWindowInfo {
  unsigned long id = 0;
  Point window;  // as it is
  Point size;    // at most the screen's
};

// The window `id` (0: the root window) with its size; nothing (with `error` set) when the server
// knows no such window at this first look (a wrong id), or when nothing can be drawn in it (an
// input-only window). A window seen here that is gone a moment later is found, for the show to
// end on as the host's window gone.
std::optional<HostWindowInfo> FindHostWindow(Connection& x, unsigned long id, std::string* error);

// Why the X authority file `path` (XAUTHORITY, may be null: the default) is not read: not a
// regular file, or larger than any authority file is; "" when it may be.
std::string BadAuthority(const char* path);

}  // namespace fjv::platform::x11
