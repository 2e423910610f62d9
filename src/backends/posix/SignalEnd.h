#pragma once
// The end of a process that a termination signal stopped: once the program has cleaned up, it
// ends by that same signal, so that its parent (a screen-saver host, a shell) sees how it ended.

namespace fjv::platform::posix {

// True for the signals the process ends by: terminate, interrupt, hang-up. Quit is not among
// them: its default action would write a core file, and the show stopped from the keyboard is
// no fault.
bool EndsBySignal(int sig);

// Flushes the standard streams, then RaiseDefault.
void EndBySignal(int sig);

// Restores the signal's default action, unblocks it in the calling thread and raises it there;
// returns only for a signal EndsBySignal refuses. Touches no stream: fit for a thread that ends
// a process whose other threads are stuck.
void RaiseDefault(int sig);

}  // namespace fjv::platform::posix
