/*
 * Holds the table of scene slots and puts its entries into words. Small builders each set the
 * fields their family uses and leave the others at their defaults, so the whole table is made at
 * compile time. An entry is found by its position, which a compile-time check keeps in step with
 * its number. The texts are built from the same fields that the scenes run on, so a changed
 * argument in the table shows up in the descriptions by itself.
 */
#include "scenes/SceneSlots.h"

#include "platform/machine/Errors.h"

namespace fjv::scenes {
namespace {

constexpr Slot Make(int n, Family f) {
  Slot s;
  s.number = n;
  s.family = f;
  return s;
}

constexpr Slot Cut(int n) { return Make(n, Family::Cut); }

// The divisor says how many steps make up the full size. For a Picture1 480 pixels high, 240 gives
// steps of 2 pixels (30 twips) and 24 gives steps of 20 pixels (300 twips). A larger divisor is
// therefore slower and smoother, as each step waits one tick.
constexpr Slot Box(int n, Dimension d, std::int16_t divisor) {
  Slot s = Make(n, Family::BoxSize);
  s.dimension = d;
  s.divisor = divisor;
  return s;
}

constexpr Slot Corner(int n, std::int16_t corner, std::int16_t steps) {
  Slot s = Make(n, Family::CornerGrow);
  s.corner = corner;
  s.steps = steps;
  return s;
}

// The four flags belong to the bands from top to bottom or the columns from left to right. A 1
// means left to right for a band and down for a column; 0 means the opposite way.
constexpr Slot Wipe(int n, Family f, std::int16_t f1, std::int16_t f2, std::int16_t f3, std::int16_t f4) {
  Slot s = Make(n, f);
  s.flags = {f1, f2, f3, f4};
  return s;
}

// The time is for one tile, so more columns also make the transition longer at the same `ms`.
constexpr Slot Tiles(int n, Family f, std::int16_t cols, long ms) {
  Slot s = Make(n, f);
  s.cols = cols;
  s.step_ms = ms;
  return s;
}

constexpr Slot Slide(int n, std::int16_t direction) {
  Slot s = Make(n, Family::Slide);
  s.direction = direction;
  return s;
}

constexpr Family B = Family::BandWipe, C = Family::ColumnWipe, R = Family::RandomTiles, A = Family::AlternateTiles,
                 SI = Family::SpiralInward, Q = Family::SequentialTiles, SO = Family::SpiralOutward;
constexpr Dimension H = Dimension::Height, W = Dimension::Width;

// The position of a row is its lookup key, and the in-, out- and alternate scene of a slot all
// change with it. Moving a row gives a different effect to three scene names.
constexpr std::array<Slot, kSlotCount> kSlots = {{
    Cut(1),
    Box(2, H, 240),
    Box(3, H, 24),
    Box(4, W, 320),
    Box(5, W, 32),
    Corner(6, 1, 50),
    Corner(7, 1, 100),
    Corner(8, 2, 50),
    Corner(9, 2, 100),
    Corner(10, 3, 50),
    Corner(11, 3, 100),
    Corner(12, 4, 50),
    Corner(13, 4, 100),
    Wipe(14, B, 1, 0, 0, 1),
    Wipe(15, B, 0, 1, 1, 0),
    Wipe(16, B, 1, 1, 0, 0),
    Wipe(17, B, 0, 0, 1, 1),
    Wipe(18, B, 1, 0, 1, 0),
    Wipe(19, B, 0, 1, 0, 1),
    Wipe(20, C, 1, 0, 0, 1),
    Wipe(21, C, 0, 1, 1, 0),
    Wipe(22, C, 1, 1, 0, 0),
    Wipe(23, C, 0, 0, 1, 1),
    Wipe(24, C, 1, 0, 1, 0),
    Wipe(25, C, 0, 1, 0, 1),
    Tiles(26, R, 3, 20),
    Tiles(27, R, 5, 20),
    Tiles(28, R, 7, 20),
    Tiles(29, R, 3, 200),
    Tiles(30, R, 5, 200),
    Tiles(31, R, 7, 100),
    Tiles(32, A, 3, 20),
    Tiles(33, A, 5, 20),
    Tiles(34, A, 7, 20),
    Tiles(35, A, 3, 200),
    Tiles(36, A, 5, 200),
    Tiles(37, A, 7, 200),
    Tiles(38, SI, 5, 20),
    Tiles(39, SI, 7, 20),
    Tiles(40, SI, 9, 20),
    Tiles(41, SI, 5, 100),
    Tiles(42, SI, 7, 100),
    Tiles(43, SI, 9, 100),
    Tiles(44, Q, 3, 20),
    Tiles(45, Q, 5, 20),
    Tiles(46, Q, 7, 20),
    Tiles(47, SO, 5, 20),
    Tiles(48, SO, 7, 20),
    Tiles(49, SO, 9, 20),
    Tiles(50, SO, 5, 100),
    Tiles(51, SO, 7, 100),
    Tiles(52, SO, 9, 100),
    Slide(53, 1),
    Slide(54, 2),
    Slide(55, 3),
    Slide(56, 4),
    Slide(57, 5),
    Slide(58, 6),
    Slide(59, 7),
    Slide(60, 8),
}};

constexpr bool NumberedInOrder() {
  for (int i = 0; i < kSlotCount; ++i)
    if (kSlots[i].number != i + 1) return false;
  return true;
}
// Stops the build when a row is missing, doubled or out of place. A missing row would otherwise go
// unnoticed, because the array fills up with default slots; their number 0 fails this test.
static_assert(NumberedInOrder());

const char* CornerName(std::int16_t corner) {
  switch (corner) {
    case 1: return "top-left";
    case 2: return "bottom-left";
    case 3: return "top-right";
    // Corner 4 comes here, and so would any number outside 1 to 4.
    default: return "bottom-right";
  }
}

std::string Flags(const Slot& s, const char* one, const char* zero) {
  std::string out;
  for (std::size_t i = 0; i < s.flags.size(); ++i) {
    if (i) out += ", ";
    // Slot 14, with flags 1, 0, 0, 1, reads "left to right, right to left, right to left, left to
    // right".
    out += s.flags[i] == 1 ? one : zero;
  }
  return out;
}

std::string TileText(const char* what, const Slot& s) {
  return std::string(what) + ", " + std::to_string(s.cols) + " columns, " + std::to_string(s.step_ms) + " ms a tile";
}

}  // namespace

const Slot& SlotAt(int number) {
  // Tested before the subtraction below, where 0 would become a huge unsigned index.
  if (number < 1 || number > kSlotCount)
    throw platform::RuntimeError(platform::err::kInvalidArgument, "no scene slot " + std::to_string(number));
  return kSlots[static_cast<std::size_t>(number - 1)];
}

std::string SlideSide(const Slot& s) {
  // In the order of directions 1 to 8, so direction 5 is "the bottom right".
  static constexpr const char* kSides[] = {"the top",          "the bottom",      "the left",      "the right",
                                           "the bottom right", "the bottom left", "the top right", "the top left"};
  // Slots that do not slide keep direction 0, which must not reach the array.
  return s.direction >= 1 && s.direction <= 8 ? kSides[s.direction - 1] : "nowhere";
}

// Has to agree with RunTransition, which passes the hold to just these three families. A family
// missing here would be held twice by BufferedIn; one listed wrongly would not be held at all.
bool TransitionHolds(Family f) { return f == Family::CornerGrow || f == Family::BandWipe || f == Family::ColumnWipe; }

std::string TransitionText(const Slot& s) {
  switch (s.family) {
    case Family::Cut: return "no transition";
    case Family::BoxSize:
      // The box's size is known only at run time, so the text names it instead: slot 03 reads
      // "height in steps of PicHeight / 24".
      return std::string(s.dimension == Dimension::Height ? "height" : "width") + " in steps of " +
             (s.dimension == Dimension::Height ? "PicHeight" : "PicWidth") + " / " + std::to_string(s.divisor);
    case Family::CornerGrow:
      return std::string("corner growth from the ") + CornerName(s.corner) + ", " + std::to_string(s.steps) + " steps";
    case Family::BandWipe: return "band wipe, bands top to bottom: " + Flags(s, "left to right", "right to left");
    case Family::ColumnWipe: return "column wipe, columns left to right: " + Flags(s, "down", "up");
    case Family::RandomTiles: return TileText("random tiles", s);
    case Family::AlternateTiles: return TileText("odd tiles, then even ones", s);
    case Family::SpiralInward: return TileText("spiral tiles from the outside in", s);
    case Family::SequentialTiles: return TileText("tiles row by row", s);
    case Family::SpiralOutward: return TileText("spiral tiles from the centre out", s);
    case Family::Slide: return "slide, direction " + std::to_string(s.direction) + " (" + SlideSide(s) + ")";
  }
  // Reached only by a value outside the enum, as the switch names each family.
  return {};
}

}  // namespace fjv::scenes
