// A strip dragged from the right edge to the left, leaving a smear of its last pixel columns:
// first from Picture2 on a free-running 1 ms timer, then from Picture3 at 20 ms a step.
#include "platform/runtime/Arith.h"
#include "effects/Quotient.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {
namespace {

using platform::Add16;
using platform::Sub16;

// Rounds up unless the fraction is below a hundredth.
std::int16_t StripWidth(const ProgramState& st, std::int16_t Strips) {
  return platform::CInt(platform::Fix(effects::Quotient(st.PicWidth, Strips) + 0.99));
}

// The common start: the timer is armed once and left running through the first sweep.
void StartFreeRunning(ProgramState& st) {
  st.rt.DoEvents();
  st.form1.Timer1.SetInterval(1);
  st.TickFlag = 0;
  st.form1.Timer1.SetEnabled(true);
}

// The first sweep, 2 pixels a tick of the running timer, copying the strip at `sx` of Picture2.
void FastSweep(ProgramState& st, std::int16_t StripW, std::int16_t sx, std::int16_t stop) {
  Form1& f = st.form1;
  for (std::int16_t x = Sub16(Add16(st.PicWidth, 2), StripW); x >= stop; x = Sub16(x, 2)) {
    st.TickFlag = 0;
    platform::BitBlt(f.Picture1.hDC(), x, 0, StripW, st.PicHeight, f.Picture2.hDC(), sx, 0, st.RasterOp);
    WaitForTickFlag(st);
  }
}

// The tick of the second sweep: the interval was set before the sweep.
void RestartTick(ProgramState& st) {
  st.form1.Timer1.SetEnabled(false);
  st.TickFlag = 0;
  st.form1.Timer1.SetEnabled(true);
  WaitForTickFlag(st);
}

}  // namespace

void StripSweep(ProgramState& st, std::int16_t Strips, std::int16_t Secs) {
  Form1& f = st.form1;
  const std::int16_t StripW = StripWidth(st, Strips);
  StartFreeRunning(st);
  FastSweep(st, StripW, platform::Mul16(StripW, Sub16(Strips, 1)), Sub16(0, StripW));
  f.Timer1.SetEnabled(false);
  f.Timer1.SetInterval(20);
  for (std::int16_t x = st.PicWidth; x >= -StripW; x = Sub16(x, 5)) {
    platform::BitBlt(f.Picture1.hDC(), x, 0, StripW, st.PicHeight, f.Picture3.hDC(), 0, 0, st.RasterOp);
    RestartTick(st);
  }
  WaitSeconds(st, Secs);
}

void StripSlideIn(ProgramState& st, std::int16_t Strips, std::int16_t Secs) {
  Form1& f = st.form1;
  const std::int16_t StripW = StripWidth(st, Strips);
  StartFreeRunning(st);
  FastSweep(st, StripW, 0, 0);
  f.Timer1.SetInterval(20);
  const std::int16_t rest = Sub16(st.PicWidth, StripW);
  for (std::int16_t x = st.PicWidth; x >= StripW; x = Sub16(x, 5)) {
    platform::BitBlt(f.Picture1.hDC(), x, 0, rest, st.PicHeight, f.Picture3.hDC(), StripW, 0, st.RasterOp);
    RestartTick(st);
  }
  WaitSeconds(st, Secs);
  f.Picture2.SetPicture(platform::Picture());
  f.Picture3.SetPicture(platform::Picture());
}

}  // namespace fjv
