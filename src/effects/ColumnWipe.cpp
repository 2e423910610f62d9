// Four columns wiped in from the top or the bottom, the outer pair first, then the hold.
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
  std::int16_t ColW, BandH;
};

// One pass: two columns, one band each per tick.
void WipePass(ProgramState& st, const Wipe& g, std::int16_t colA, std::int16_t dirA, std::int16_t colB,
              std::int16_t dirB) {
  Form1& f = st.form1;
  for (std::int16_t y = -g.BandH; y <= st.PicHeight; y = Add16(y, g.BandH)) {
    for (const auto& [col, dir] : {std::pair{colA, dirA}, std::pair{colB, dirB}}) {
      const std::int16_t x = platform::Mul16(Sub16(col, 1), g.ColW);
      const std::int16_t top = dir == 1 ? y : Sub16(st.PicHeight, Add16(y, g.BandH));
      platform::BitBlt(f.Picture1.hDC(), x, top, g.ColW, g.BandH, f.Picture2.hDC(), x, top, st.RasterOp);
    }
    WaitTick(st, 5);
  }
}

}  // namespace

void ColumnWipe(ProgramState& st, std::int16_t Dir1, std::int16_t Dir2, std::int16_t Dir3, std::int16_t Dir4,
                std::int16_t Secs) {
  Wipe g{platform::CInt(static_cast<float>(st.PicWidth) / 4.0f),
         platform::CInt(static_cast<float>(st.PicHeight) / 32.0f)};
  // Below 17 pixels of height the band would be empty and the pass would never advance.
  g.BandH = std::max<std::int16_t>(g.BandH, 1);
  WipePass(st, g, 1, Dir1, 4, Dir4);
  WipePass(st, g, 2, Dir2, 3, Dir3);
  WaitSeconds(st, Secs);
}

}  // namespace fjv
