/*
 * Copies two strips of Picture2 onto the same places in Picture1, block by block, with one wait
 * after each pair so both advance together.
 */
#include "effects/StripWipe.h"

#include <utility>

#include "platform/runtime/Arith.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv::effects {

using platform::Add16;
using platform::Mul16;
using platform::Sub16;

// A step of 0 would never advance t, so callers must pass at least 1.
void WipePass(ProgramState& st, const StripWipe& w, std::int16_t stripA, std::int16_t dirA, std::int16_t stripB,
              std::int16_t dirB) {
  Form1& f = st.form1;
  const std::int16_t length = w.columns ? st.PicHeight : st.PicWidth;
  // The first block lies wholly outside the picture; the last is the largest start not past its end.
  for (std::int16_t t = Sub16(0, w.step); t <= length; t = Add16(t, w.step)) {
    for (const auto& [strip, dir] : {std::pair{stripA, dirA}, std::pair{stripB, dirB}}) {
      const std::int16_t across = Mul16(Sub16(strip, 1), w.width);
      // With length 640 and step 20, t = 0 starts the block at 0 from the near end, or at 640 - 20
      // = 620 from the far one.
      const std::int16_t along = dir == 1 ? t : Sub16(length, Add16(t, w.step));
      if (w.columns)
        platform::BitBlt(f.Picture1.hDC(), across, along, w.width, w.step, f.Picture2.hDC(), across, along,
                         st.RasterOp);
      else
        platform::BitBlt(f.Picture1.hDC(), along, across, w.step, w.width, f.Picture2.hDC(), along, across,
                         st.RasterOp);
    }
    WaitTick(st, 5);
  }
}

}  // namespace fjv::effects
