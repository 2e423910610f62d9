#pragma once
// The tile grid shared by the tile transitions: Cols columns by Cols rows over the picture.
#include <cstdint>

namespace fjv {

struct ProgramState;

namespace effects {

// Sets TileWidth and TileHeight for a grid of `Cols` columns and rows.
void SizeTiles(ProgramState& st, std::int16_t Cols);

}  // namespace effects
}  // namespace fjv
