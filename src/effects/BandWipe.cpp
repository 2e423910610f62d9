// Four bands wiped in from the left or the right, top and bottom first, then the hold.
#include <algorithm>

#include "platform/runtime/Arith.h"
#include "effects/StripWipe.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {

void BandWipe(ProgramState& st, std::int16_t Dir1, std::int16_t Dir2, std::int16_t Dir3, std::int16_t Dir4,
              std::int16_t Secs) {
  // Truncated, not rounded, in single precision.
  effects::StripWipe w{false, platform::CInt(platform::Fix(static_cast<float>(st.PicHeight) / 4.0f)),
                       platform::CInt(platform::Fix(static_cast<float>(st.PicWidth) / 32.0f))};
  // Below 32 pixels of width the block would be empty and the pass would never advance.
  w.step = std::max<std::int16_t>(w.step, 1);
  effects::WipePass(st, w, 1, Dir1, 4, Dir4);
  effects::WipePass(st, w, 2, Dir2, 3, Dir3);
  WaitSeconds(st, Secs);
}

}  // namespace fjv
