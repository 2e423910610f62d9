#pragma once
// The transitions: each brings the picture in a buffer onto Picture1 step by step with raster
// copies, one tick of Timer1 per step. One unit per family of transitions.
#include <cstdint>

namespace fjv {

struct ProgramState;

// Tile grid and tile copy.
void CopyTile(ProgramState& st, std::int16_t TileNo, std::int16_t Cols, long StepMs);
// Tile orders.
void SequentialTiles(ProgramState& st, std::int16_t Cols, long StepMs);
void AlternateTiles(ProgramState& st, std::int16_t Cols, long StepMs);
void RandomTiles(ProgramState& st, std::int16_t Cols, long StepMs);
void SpiralTiles(ProgramState& st, std::int16_t Inward, std::int16_t Cols, long StepMs);
// Corner reveal, ending with the hold.
void CornerGrow(ProgramState& st, std::int16_t Secs, std::int16_t Corner, std::int16_t Steps);
// Column and band wipes, ending with the hold.
void ColumnWipe(ProgramState& st, std::int16_t Dir1, std::int16_t Dir2, std::int16_t Dir3, std::int16_t Dir4,
                std::int16_t Secs);
void BandWipe(ProgramState& st, std::int16_t Dir1, std::int16_t Dir2, std::int16_t Dir3, std::int16_t Dir4,
              std::int16_t Secs);
// The sliding picture, composed in Picture2 from Picture3.
void SlideFrame(ProgramState& st, std::int16_t Direction, std::int16_t Reverse, std::int16_t KeepOld);
// Strip sweeps, ending with the hold.
void StripSweep(ProgramState& st, std::int16_t Strips, std::int16_t Secs);
void StripSlideIn(ProgramState& st, std::int16_t Strips, std::int16_t Secs);

}  // namespace fjv
