/*
 * Ends the show, centres a box in its form and paces the scenes. The timed waits share Timer1 and
 * TickFlag: each restarts the timer with a new interval, then lets events run until the tick
 * raises the flag.
 */
#include "saver/SaverControl.h"

#include "platform/runtime/Arith.h"
#include "saver/ProgramState.h"

namespace fjv {

using platform::IntDiv;

void EndSaver(ProgramState& st) {
  // The cursor goes by a count that Form_Load drove below zero, so one call may not be enough.
  while (st.rt.ShowCursor(true) < 0) {
  }
  st.rt.End();
}

void CenterIn(platform::Control& inner, const platform::Form& outer) {
  if (inner.Width() == outer.Width() && inner.Height() == outer.Height()) return;
  const auto top = IntDiv(outer.Height() - inner.Height(), 2);
  const auto left = IntDiv(outer.Width() - inner.Width(), 2);
  inner.Move(left, top);
}

void WaitForTickFlag(ProgramState& st) {
  while (st.TickFlag != 1) st.rt.WaitEvents();
}

void WaitSeconds(ProgramState& st, std::int16_t seconds) {
  platform::Timer& timer = st.form1.Timer1;
  // Stopped before the flag is cleared, so that a tick of the old interval cannot end the new wait
  // early.
  timer.SetEnabled(false);
  st.TickFlag = 0;
  timer.SetInterval(platform::Mul16(seconds, 1000));
  timer.SetEnabled(true);
  WaitForTickFlag(st);
  st.TickFlag = 0;
}

void WaitTick(ProgramState& st, long ms) {
  platform::Timer& timer = st.form1.Timer1;
  timer.SetEnabled(false);
  timer.SetInterval(ms);
  st.TickFlag = 0;
  timer.SetEnabled(true);
  WaitForTickFlag(st);
}

}  // namespace fjv
