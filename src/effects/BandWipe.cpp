// Four bands wiped in from the left or the right, top and bottom first, then the hold.
#include <algorithm>
#include <utility>

#include "effects/Transitions.h"
#include "platform/Arith.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {
namespace {

using platform::Add16;
using platform::Sub16;

struct Wipe {
  std::int16_t RowH, StepX;
};

// One pass: two bands, one block each per tick.
void WipePass(ProgramState& st, const Wipe& g, std::int16_t bandA, std::int16_t dirA, std::int16_t bandB,
              std::int16_t dirB) {
  Form1& f = st.form1;
  for (std::int16_t x = -g.StepX; x <= st.PicWidth; x = Add16(x, g.StepX)) {
    for (const auto& [band, dir] : {std::pair{bandA, dirA}, std::pair{bandB, dirB}}) {
      const std::int16_t y = platform::Mul16(Sub16(band, 1), g.RowH);
      const std::int16_t left = dir == 1 ? x : Sub16(st.PicWidth, Add16(x, g.StepX));
      platform::BitBlt(f.Picture1.hDC(), left, y, g.StepX, g.RowH, f.Picture2.hDC(), left, y, st.RasterOp);
    }
    WaitTick(st, 5);
  }
}

}  // namespace

void BandWipe(ProgramState& st, std::int16_t Dir1, std::int16_t Dir2, std::int16_t Dir3, std::int16_t Dir4,
              std::int16_t Secs) {
  // Truncated, not rounded.
  Wipe g{platform::CInt(platform::Fix(static_cast<float>(st.PicHeight) / 4.0f)),
         platform::CInt(platform::Fix(static_cast<float>(st.PicWidth) / 32.0f))};
  // Below 32 pixels of width the block would be empty and the pass would never advance.
  g.StepX = std::max<std::int16_t>(g.StepX, 1);
  WipePass(st, g, 1, Dir1, 4, Dir4);
  WipePass(st, g, 2, Dir2, 3, Dir3);
  WaitSeconds(st, Secs);
}

}  // namespace fjv
