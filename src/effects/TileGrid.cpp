#include "effects/TileGrid.h"

#include "platform/runtime/Arith.h"
#include "effects/Quotient.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {

using platform::CInt;
using platform::Fix;

namespace effects {

void SizeTiles(ProgramState& st, std::int16_t Cols) {
  // Adding 0.9 rounds up unless the fraction is below a tenth.
  st.TileHeight = CInt(Fix(Quotient(st.PicHeight, Cols) + 0.9));
  st.TileWidth = CInt(Fix(Quotient(st.PicWidth, Cols) + 0.9));
}

}  // namespace effects

void CopyTile(ProgramState& st, std::int16_t TileNo, std::int16_t Cols, long StepMs) {
  Form1& f = st.form1;
  const std::int16_t r = CInt(Fix(effects::Quotient(TileNo - 1, Cols)));
  std::int16_t c = platform::Sub16(TileNo, 1);
  do {
    if (c >= Cols) c = platform::Sub16(c, Cols);
  } while (c >= Cols);
  const std::int16_t x = platform::Mul16(c, st.TileWidth);
  const std::int16_t y = platform::Mul16(r, st.TileHeight);

  // The copy is made while the timer is stopped, so the tick counts from after it.
  f.Timer1.SetEnabled(false);
  platform::BitBlt(f.Picture1.hDC(), x, y, st.TileWidth, st.TileHeight, f.Picture2.hDC(), x, y, st.RasterOp);
  st.TickFlag = 0;
  f.Timer1.SetInterval(StepMs);
  f.Timer1.SetEnabled(true);
  f.Picture1.SetEnabled(false);
  WaitForTickFlag(st);
}

}  // namespace fjv
