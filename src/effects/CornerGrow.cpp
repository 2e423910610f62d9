// A rectangle anchored at one corner grows until it covers the picture, then the hold.
#include "platform/runtime/Arith.h"
#include "effects/Quotient.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {

using platform::CInt;

void CornerGrow(ProgramState& st, std::int16_t Secs, std::int16_t Corner, std::int16_t Steps) {
  Form1& f = st.form1;
  const double StepW = effects::Quotient(st.PicWidth, Steps);
  const std::int16_t StepH = CInt(effects::Quotient(st.PicHeight, Steps));
  for (std::int16_t i = 1; i <= Steps; i = platform::Add16(i, 1)) {
    const std::int16_t w = CInt(StepW * i);
    const std::int16_t h = platform::Mul16(StepH, i);
    // x and w are rounded apart from the same product, so on an exact half they can miss
    // each other by a pixel.
    const bool right = Corner == 3 || Corner == 4;
    const bool bottom = Corner == 2 || Corner == 4;
    if (Corner >= 1 && Corner <= 4) {
      const std::int16_t x = right ? CInt(st.PicWidth - StepW * i) : std::int16_t{0};
      const std::int16_t y = bottom ? platform::Sub16(st.PicHeight, h) : std::int16_t{0};
      platform::BitBlt(f.Picture1.hDC(), x, y, w, h, f.Picture2.hDC(), x, y, st.RasterOp);
    }
    WaitTick(st, 10);
  }
  WaitSeconds(st, Secs);
}

}  // namespace fjv
