#pragma once
// The subcommands of x_probe, each a function of the open display and the subcommand's own
// arguments. Each returns the program's status: 0 done or true, 1 not so or timed out, 2 misused.
#include <X11/Xlib.h>

namespace fjv::x_probe {

using Args = char**;  // the subcommand's arguments, null-terminated

// screen.cpp: a window manager's close button, a window over the screen, a colour awaited.
int Close(Display* d, int argc, Args argv);
int Cover(Display* d, int argc, Args argv);
int WaitColour(Display* d, int argc, Args argv);

// host.cpp: a screen-saver host's window and what the tests read of it.
int Open(Display* d, int argc, Args argv);
int OpenInputOnly(Display* d, int argc, Args argv);
int CursorHidden(Display* d, int argc, Args argv);
int Exists(Display* d, int argc, Args argv);
int DropAt(Display* d, int argc, Args argv);

// stopwatch.cpp: what tools/measure times from outside a program.
int Start(Display* d, int argc, Args argv);
int KeyGone(Display* d, int argc, Args argv);

}  // namespace fjv::x_probe
