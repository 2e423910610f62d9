#pragma once
// Whether the show plays in a screen-saver host's window, and in which.
#include <string>

#include "app/CommandLine.h"

namespace fjv {

// Decides from the options and the host's XSCREENSAVER_WINDOW (null when unset); in host mode
// the program's command line becomes "/S". Returns an error or "".
std::string ResolveHost(LaunchOptions& options, const char* xscreensaver_window);

}  // namespace fjv
