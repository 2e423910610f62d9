#pragma once
// Ending the show, centring the display box, and the timed waits of the pacing timer.
#include <cstdint>

#include "platform/forms/Forms.h"

namespace fjv {

struct ProgramState;

// Shows the cursor again and ends the program at once.
[[noreturn]] void EndSaver(ProgramState& st);

// Centres `inner` in `outer`; equal sizes leave it where it is.
void CenterIn(platform::Control& inner, const platform::Form& outer);

// Holds for `seconds` (one interval of Timer1); leaves the timer running and TickFlag at 0.
void WaitSeconds(ProgramState& st, std::int16_t seconds);
// One tick of `ms` milliseconds; leaves the timer running and TickFlag at 1.
void WaitTick(ProgramState& st, long ms);
// The wait of every paced step: yields until the tick handler has raised TickFlag.
void WaitForTickFlag(ProgramState& st);

}  // namespace fjv
