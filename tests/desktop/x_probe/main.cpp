// The desktop tests' and tools/measure's helper on the X display named by DISPLAY: what xdotool
// cannot do. `x_probe` alone lists its subcommands.
#include <cstdio>
#include <cstring>

#include "Probe.h"

namespace {

using namespace fjv::x_probe;

// Turns the first argument into a call through one table that holds each subcommand's name,
// function and help text. main looks the name up, opens the display, runs the function and closes
// the display again, and the function's status becomes the program's. The same table feeds the
// help, so a new subcommand needs a declaration in Probe.h and one entry here.
struct Command {
  const char* name;
  int (*run)(Display*, int, Args);
  const char* usage;
};

// The order here is the order of the printed list. Later lines of a usage text carry their own
// indentation, because only the first gets the two spaces Usage adds.
constexpr Command kCommands[] = {
    {"close", Close, "close WINDOW                 asks a window to close, as a window manager's close button does"},
    {"cover", Cover, "cover X Y W H MS             puts a white window over that part of the screen for MS ms"},
    {"wait-colour", WaitColour,
     "wait-colour X Y RRGGBB MS    waits until the screen shows that colour at (X, Y); prints the\n"
     "                               milliseconds it took; status 1 after MS ms"},
    {"open", Open,
     "open W H X Y                 makes a blue W x H window at (X, Y) with an invisible cursor, as a\n"
     "                               screen-saver host does, prints its id in hex and keeps it until killed"},
    {"open-input-only", OpenInputOnly, "open-input-only W H X Y      the same, a window that takes input only"},
    {"cursor-hidden", CursorHidden,
     "cursor-hidden                status 0 when the cursor now on the screen has no visible pixel"},
    {"exists", Exists, "exists ID                    status 0 when window ID exists and is mapped"},
    {"drop-at", DropAt,
     "drop-at ID SOURCE            tells window ID that a drag from window SOURCE is over it, as a drag\n"
     "                               source does (its owner answers SOURCE)"},
    {"start", Start,
     "start [--no-map] [--black X Y] -- COMMAND...\n"
     "                               starts COMMAND and prints \"pid N\", then \"mapped MS\" when a top-level\n"
     "                               window is first mapped (not with --no-map: a client of a nested\n"
     "                               compositor), then with --black \"black MS\" when the screen shows black\n"
     "                               at (X, Y); leaves the command running; status 1 when nothing came in 10 s"},
    {"key-gone", KeyGone,
     "key-gone PID [KEY]           presses and releases KEY (a keysym, \"a\" when left out) through XTest\n"
     "                               and prints the milliseconds until process PID has ended; status 1 after 10 s"},
};

// Returns the misuse status, so that main can print the list and leave in one statement.
int Usage() {
  std::fprintf(stderr, "usage: x_probe SUBCOMMAND ARGS...\n");
  for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    // Opened only once a name has matched, so the list of subcommands can be printed without an X
    // server.
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
      std::fprintf(stderr, "x_probe: no X display\n");
      return 2;
    }
    // Program and subcommand names are dropped: "x_probe exists 0x1a" has argc 3, and Exists sees
    // argc 1 with argv[0] "0x1a". The shifted array still ends in main's null pointer, which start
    // needs for execvp.
    const int rc = c.run(d, argc - 2, argv + 2);
    XCloseDisplay(d);
    if (rc == 2) std::fprintf(stderr, "usage: x_probe %s\n", c.usage);
    return rc;
  }
  return Usage();
}
