#pragma once
// What the column wipe and the band wipe share: the picture cut into four equal strips, and one
// pass that wipes two of them at once, one block of each per 5 ms tick, from one end or the other.
#include <cstdint>

namespace fjv {

struct ProgramState;

namespace effects {

struct StripWipe {
  bool columns;        // vertical strips wiped up or down; otherwise horizontal bands wiped sideways
  std::int16_t width;  // of a strip, across it
  std::int16_t step;   // of a block, along it
};

// Strips are numbered 1 to 4 from the left (the top); a flag of 1 wipes from the top (the left),
// anything else from the other end.
void WipePass(ProgramState& st, const StripWipe& w, std::int16_t stripA, std::int16_t dirA, std::int16_t stripB,
              std::int16_t dirB);

}  // namespace effects
}  // namespace fjv
