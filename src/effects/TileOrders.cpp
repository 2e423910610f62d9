// Row by row, odd tiles then even ones, and a random order without repeats.
#include <vector>

#include "platform/runtime/Arith.h"
#include "effects/TileGrid.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"

namespace fjv {

using platform::Add16;
using platform::Mul16;

void SequentialTiles(ProgramState& st, std::int16_t Cols, long StepMs) {
  effects::SizeTiles(st, Cols);
  st.rt.DoEvents();
  const std::int16_t last = Mul16(Cols, Cols);
  for (std::int16_t n = 1; n <= last; n = Add16(n, 1)) CopyTile(st, n, Cols, StepMs);
}

void AlternateTiles(ProgramState& st, std::int16_t Cols, long StepMs) {
  effects::SizeTiles(st, Cols);
  st.rt.DoEvents();
  const std::int16_t last = Mul16(Cols, Cols);
  // With Cols 3, last is 9: this pass copies 1, 3, 5, 7, 9 and the next one 2, 4, 6, 8.
  for (std::int16_t n = 1; n <= last; n = Add16(n, 2)) CopyTile(st, n, Cols, StepMs);
  for (std::int16_t n = 2; n <= last; n = Add16(n, 2)) CopyTile(st, n, Cols, StepMs);
}

void RandomTiles(ProgramState& st, std::int16_t Cols, long StepMs) {
  const std::int16_t count = Mul16(Cols, Cols);
  // Indexed by tile number from 1, so slot 0 stays unused; with a count of zero or less the loop
  // below does not run.
  std::vector<std::int16_t> UsedTiles(count > 0 ? count + 1 : 1, 0);
  effects::SizeTiles(st, Cols);
  st.rt.DoEvents();
  for (std::int16_t k = 1; k <= count; k = Add16(k, 1)) {
    std::int16_t r;
    // Draws again until an unused number comes up. Each of the count passes marks one new number,
    // so a free one is left for every pass, though the last may take many draws.
    do {
      // Single precision, as the generator gives it.
      r = Add16(platform::CInt(platform::Fix(static_cast<float>(count) * st.rt.Rnd())), 1);
    } while (UsedTiles[r] != 0);
    UsedTiles[r] = 1;
    CopyTile(st, r, Cols, StepMs);
  }
}

}  // namespace fjv
