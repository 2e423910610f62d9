// Tiles ring by ring, outside in or centre out; each ring from the middle of its top edge,
// anticlockwise on the screen.
#include "platform/runtime/Arith.h"
#include "effects/TileGrid.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"

namespace fjv {
namespace {

using platform::Add16;
using platform::Sub16;

void Tile(ProgramState& st, std::int16_t row, std::int16_t col, std::int16_t Cols, long StepMs) {
  CopyTile(st, Add16(Add16(platform::Mul16(row, Cols), col), 1), Cols, StepMs);
}

void Ring(ProgramState& st, std::int16_t k, std::int16_t Cols, std::int16_t Mid, long StepMs) {
  const std::int16_t far = Sub16(Sub16(Cols, k), 1);  // the ring's last row and column
  for (std::int16_t c = Sub16(Mid, 1); c >= k; c = Sub16(c, 1)) Tile(st, k, c, Cols, StepMs);
  for (std::int16_t r = Add16(k, 1); r <= far; r = Add16(r, 1)) Tile(st, r, k, Cols, StepMs);
  for (std::int16_t c = Add16(k, 1); c <= Sub16(far, 1); c = Add16(c, 1)) Tile(st, far, c, Cols, StepMs);
  for (std::int16_t r = far; r >= Add16(k, 1); r = Sub16(r, 1)) Tile(st, r, far, Cols, StepMs);
  for (std::int16_t c = far; c >= Mid; c = Sub16(c, 1)) Tile(st, k, c, Cols, StepMs);
}

}  // namespace

void SpiralTiles(ProgramState& st, std::int16_t Inward, std::int16_t Cols, long StepMs) {
  effects::SizeTiles(st, Cols);
  const std::int16_t Mid = Add16(static_cast<std::int16_t>(Cols / 2), 1);
  st.rt.DoEvents();
  if (Inward == 1) {
    for (std::int16_t k = 0; k <= Sub16(Cols, 1); k = Add16(k, 1)) Ring(st, k, Cols, Mid, StepMs);
  } else {
    for (std::int16_t k = Sub16(Cols, 1); k >= 0; k = Sub16(k, 1)) Ring(st, k, Cols, Mid, StepMs);
  }
}

}  // namespace fjv
