#pragma once
// Termination requests (interrupt, terminate, hang-up, quit) turned into something the
// backend's wait wakes for and its pump takes, so that the program leaves through its normal
// way out and the cursor comes back.
#include <functional>

namespace fjv::platform::posix {

// Blocks the four signals in the calling thread, and so in every thread started after it;
// must run before the video subsystem starts its own threads.
void BlockTerminationSignals();
void UnblockTerminationSignals();

// Starts the thread that waits for the signals. Until OpenSignalEvents a signal ends the process
// at once. Then the thread notes each, calls `notify` (from that thread: a backend whose wait is
// not on SignalWakeFd wakes it there) and writes to SignalWakeFd. Should the program not have
// taken the signal (TakeSignal) a second after the signal (it may sit in a modal message box),
// the thread ends the process itself; once the program is leaving, it has ten seconds to end
// before the thread ends it.
void WatchTerminationSignals(std::function<void()> notify = {});

// The backend's queue is there and its pump takes the signals' events.
void OpenSignalEvents();

// A descriptor that becomes readable when a signal has come; -1 when the watcher is not running.
int SignalWakeFd();

// The signal that came and was not taken yet (and clears it, and SignalWakeFd), 0 when none.
int TakeSignal();

// The queue is going away: a signal from now on gets no event, only the ten seconds to end.
void StopSignalEvents();

}  // namespace fjv::platform::posix
