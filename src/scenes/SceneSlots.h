#pragma once
// The 60 numbered slots of the scene catalogue: which kind of scene fills each slot and the
// fixed arguments its transition is called with. The in-, out- and alternate scene of a slot
// all read the same entry.
#include <array>
#include <cstdint>
#include <string>

namespace fjv::scenes {

enum class Family {
  Cut,              // 01: cut in, cut to black, replace
  BoxSize,          // 02-05: unfold, fold, curtain
  CornerGrow,       // 06-13
  BandWipe,         // 14-19
  ColumnWipe,       // 20-25
  RandomTiles,      // 26-31
  AlternateTiles,   // 32-37
  SpiralInward,     // 38-43
  SequentialTiles,  // 44-46
  SpiralOutward,    // 47-52
  Slide,            // 53-60
};

enum class Dimension { Height, Width };

struct Slot {
  int number = 0;
  Family family = Family::Cut;
  std::int16_t corner = 0, steps = 0;   // CornerGrow
  std::array<std::int16_t, 4> flags{};  // BandWipe, ColumnWipe: one per band or column
  std::int16_t cols = 0;                // the tile transitions
  long step_ms = 0;
  std::int16_t direction = 0;               // SlideFrame
  Dimension dimension = Dimension::Height;  // the box-size scenes
  std::int16_t divisor = 0;
};

constexpr int kSlotCount = 60;

// The slot numbered 1 to 60; any other number is a run-time error.
const Slot& SlotAt(int number);

// The transitions that end with the hold themselves, so the scene does not hold after them.
bool TransitionHolds(Family f);

// The side or corner a slide enters from or leaves towards: "the top", "the bottom right", ...
std::string SlideSide(const Slot& s);

// "corner growth from the top-right, 50 steps", "random tiles, 7 columns, 20 ms a tile", ...
std::string TransitionText(const Slot& s);

}  // namespace fjv::scenes
