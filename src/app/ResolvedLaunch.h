#pragma once
// What the options come to on this machine, decided once before anything runs: whether the show
// plays in a screen-saver host's window, and in which; what a Windows host's switches ask for;
// and the command line the program reads.
#include <string>

#include "app/CommandLine.h"
#include "app/SaverSwitches.h"

namespace fjv {

struct ResolvedLaunch {
  LaunchOptions options;          // as they were given
  bool host = false;              // the show plays in a screen-saver host's window
  unsigned long host_window = 0;  // that window; 0: the display's root window
  SaverSwitches saver;            // a Windows host's request (Mode::None where there is none)
  std::string command_line;       // the program's command line
};

struct Resolution {
  ResolvedLaunch launch;
  std::string error;  // "" when the options hold together
};

// Decides from the options and the host's XSCREENSAVER_WINDOW (null when unset). In host mode the
// program's command line becomes "/S". Where the machine's desktop is started by a host's
// switches (`saver_switches`, Windows), a desktop run reads them into the host's request and the
// command line that the request comes to; the headless display takes the words as they are.
Resolution ResolveLaunch(const LaunchOptions& options, const char* xscreensaver_window, bool saver_switches);

}  // namespace fjv
