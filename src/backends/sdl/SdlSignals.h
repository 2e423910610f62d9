#pragma once
// Termination requests (interrupt, terminate, hang-up, quit) turned into events of the display's
// queue, so that the program leaves through its normal way out and the cursor comes back.
#include <SDL.h>

namespace fjv::platform::sdl {

// Blocks the four signals in the calling thread, and so in every thread started after it;
// must run before the video subsystem starts its own threads.
void BlockTerminationSignals();
void UnblockTerminationSignals();

// Starts the thread that waits for the signals and pushes an event of type `event_type` with
// the signal number as its code. Should the program not have taken that event a second after
// the signal (it may sit in a modal message box), the thread ends the process itself; once the
// program is leaving, it has ten seconds to end before the thread ends it.
void WatchTerminationSignals(Uint32 event_type);

// A descriptor that becomes readable when the watcher has pushed its event (read one byte to
// clear it), for a wait that does not use SDL's own; -1 when the watcher is not running.
int SignalWakeFd();

// The queue is going away: a signal from now on gets no event, only the ten seconds to end.
void StopSignalEvents();

}  // namespace fjv::platform::sdl
