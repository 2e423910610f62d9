#pragma once
// The values the whole program shares, in the one object that every procedure receives.
#include <cstdint>

#include "platform/machine/Pixels.h"
#include "platform/runtime/Runtime.h"
#include "saver/Form1.h"

namespace fjv {

struct ProgramState {
  explicit ProgramState(platform::Runtime& runtime) : rt(runtime), form1(*this) {}

  platform::Runtime& rt;
  std::int16_t TickFlag = 0;  // 1 once Timer1 has ticked since the flag was last cleared
  std::int16_t PicWidth = 0;  // Picture1's size in pixels, set once before the playlist
  std::int16_t PicHeight = 0;
  std::int16_t TileWidth = 0;  // the tile size of the current tile grid
  std::int16_t TileHeight = 0;
  static constexpr std::uint32_t RasterOp = platform::SRCCOPY;
  Form1 form1;
};

}  // namespace fjv
