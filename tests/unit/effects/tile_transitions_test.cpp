// The tile transitions: the grid on the 641 x 481 display, the single tile copy and its tick,
// and the four orders (row by row, odd then even, random, ring by ring).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/machine/Errors.h"
#include "platform/runtime/Rnd.h"
#include "effects/TileGrid.h"
#include "effects/Transitions.h"

#include "support/TransitionRecord.h"

namespace fjv {
namespace {

using testing::Blit;
using testing::Blits;
using testing::EffectShow;
using RowCol = std::pair<int, int>;

// Rows and columns of the copies, from their positions and the tile size.
std::vector<RowCol> Cells(const std::vector<Blit>& blits, int tw, int th) {
  std::vector<RowCol> out;
  out.reserve(blits.size());
  // Whole-number division turns a position into a cell: with tiles of 92 x 69, a copy at 552, 414
  // is row 6, column 6.
  for (const Blit& b : blits) out.emplace_back(b.y / th, b.x / tw);
  return out;
}

// The size is rounded up unless the fraction is below a tenth, where it is dropped. So 641/12 =
// 53.42 becomes 54 while 40.08 stays 40, and one column divides evenly.
TEST(TileGrid, TileSizesOnTheDisplay) {
  struct Case {
    std::int16_t cols;
    int w, h;
  };
  // 641/7 = 91.57 and 481/7 = 68.71 round up; 481/12 = 40.08 has a fraction under a tenth.
  const Case cases[] = {{7, 92, 69}, {3, 214, 161}, {12, 54, 40}, {1, 641, 481}};
  for (const Case& c : cases) {
    EffectShow s;
    SequentialTiles(s.st, c.cols, 1);
    const auto b = Blits(s, "Picture1");
    ASSERT_EQ(b.size(), static_cast<std::size_t>(c.cols * c.cols)) << c.cols;
    EXPECT_EQ(b.front().w, c.w) << c.cols;
    EXPECT_EQ(b.front().h, c.h) << c.cols;
    // The tiles go row by row, so the last copy is the bottom right one and its position shows the
    // spacing: 6 x 92 = 552 and 6 x 69 = 414 for seven columns.
    EXPECT_EQ(b.back().x, (c.cols - 1) * c.w) << c.cols;
    EXPECT_EQ(b.back().y, (c.cols - 1) * c.h) << c.cols;
  }
}

TEST(TileGrid, SevenColumnsOverhangAndAreClippedAtTheEdges) {
  EffectShow s;
  SequentialTiles(s.st, 7, 20);
  // Columns and rows end at 7 x 92 = 644 and 7 x 69 = 483: past the picture, nothing outside it
  // is drawn, and every pixel of the picture is.
  EXPECT_TRUE(s.Picture1OnScreen() == EffectShow::Source());
  // The check has to look at the form around the display box, because Picture1's own surface ends
  // where the box does.
  const platform::Rect r = s.st.form1.Picture1.PixelRect();
  const auto& client = s.st.form1.client();
  // Unclipped, the last tiles would reach x 643 and y 482. Column 641 and row 481 are the first
  // ones outside, so a spill would show there.
  for (int y = r.y; y < r.y + 483; ++y) EXPECT_EQ(client.pixel(r.x + 641, y), platform::kBlack) << y;
  for (int x = r.x; x < r.x + 644; ++x) EXPECT_EQ(client.pixel(x, r.y + 481), platform::kBlack) << x;
}

// Twelve rows of 40 end at 480, one short of the 481 there are, while twelve columns of 54 reach
// 648 and cover the full width.
TEST(TileGrid, TwelveColumnsLeaveTheBottomPixelRowUncovered) {
  EffectShow s;
  SequentialTiles(s.st, 12, 1);
  const auto screen = s.Picture1OnScreen();
  const auto src = EffectShow::Source();
  EXPECT_TRUE(testing::SameRow(screen, 479, src, 479));
  EXPECT_TRUE(testing::RowIs(screen, 480, platform::kBlack));
  for (int y = 0; y < 480; ++y) ASSERT_EQ(screen.pixel(640, y), src.pixel(640, y)) << y;
}

// Tiles are numbered from 1, row by row. Tile 9 of 7 columns is (9 - 1) / 7 = row 1 with remainder
// 1, so column 1: x 92, y 69.
TEST(CopyTile, PositionsInTheGridAndTheTickAfterTheCopy) {
  struct Case {
    std::int16_t tile;
    int x, y;
  };
  // 7 columns of 92 x 69: the first and last of the top row, the start of row 1, the corner.
  const Case cases[] = {{1, 0, 0}, {7, 552, 0}, {8, 0, 69}, {9, 92, 69}, {49, 552, 414}};
  for (const Case& c : cases) {
    EffectShow s;
    // CopyTile is called directly here, so the tile size must be set for the same number of
    // columns first; the whole transitions need no such call from the test.
    effects::SizeTiles(s.st, 7);
    CopyTile(s.st, c.tile, 7, 30);
    const auto b = Blits(s);
    ASSERT_EQ(b.size(), 1u) << c.tile;
    EXPECT_EQ(b[0].dst, "Picture1");
    EXPECT_EQ(b[0].src, "Picture2");
    EXPECT_EQ(std::make_pair(b[0].x, b[0].y), std::make_pair(c.x, c.y)) << c.tile;
    EXPECT_EQ(std::make_pair(b[0].sx, b[0].sy), std::make_pair(c.x, c.y)) << c.tile;
    EXPECT_EQ(std::make_pair(b[0].w, b[0].h), std::make_pair(92, 69));
    EXPECT_EQ(s.now(), 30);
  }
}

// The first call returns with the timer on, yet the second copy also finds it stopped. So each
// call stops the timer, copies, and then starts it again for its tick: copies at 0 and 20, end at
// 40.
TEST(CopyTile, TheCopyIsMadeWithTheTimerStoppedAndLeavesItRunning) {
  EffectShow s;
  effects::SizeTiles(s.st, 3);
  CopyTile(s.st, 5, 3, 20);
  CopyTile(s.st, 5, 3, 20);
  const auto b = Blits(s);
  ASSERT_EQ(b.size(), 2u);  // the same tile twice is copied twice
  EXPECT_EQ(b[0].t, 0);
  EXPECT_EQ(b[1].t, 20);
  for (const Blit& x : b) EXPECT_FALSE(x.timer_running);
  EXPECT_EQ(testing::Ticks(s), 2u);
  EXPECT_EQ(s.now(), 40);
  auto& f = s.st.form1;
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_EQ(f.Timer1.Interval(), 20);
  EXPECT_EQ(s.st.TickFlag, 1);
  EXPECT_FALSE(f.Picture1.Enabled());
}

TEST(CopyTile, ZeroColumnsIsTheDivisionError) {
  EffectShow s;
  try {
    SequentialTiles(s.st, 0, 20);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::err::kDivisionByZero);
  }
  // The column count is the divisor for the tile size, and the error comes before anything is
  // drawn.
  EXPECT_TRUE(Blits(s).empty());
}

TEST(TileOrders, SequentialGoesRowByRow) {
  EffectShow s;
  SequentialTiles(s.st, 3, 20);
  const auto cells = Cells(Blits(s), 214, 161);
  const std::vector<RowCol> want = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  EXPECT_EQ(cells, want);
  EXPECT_EQ(s.now(), 9 * 20);
}

// Odd tile numbers come first, then the even ones. With an odd number of columns, an odd number
// means that row plus column is even, hence the checkerboard. Of 49 tiles 25 are odd, so index 24
// holds tile 49 and index 25 holds tile 2.
TEST(TileOrders, AlternateShowsTheCheckerboardFirst) {
  EffectShow s;
  AlternateTiles(s.st, 7, 20);
  const auto cells = Cells(Blits(s), 92, 69);
  ASSERT_EQ(cells.size(), 49u);
  for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ((cells[i].first + cells[i].second) % 2, 0) << i;
  for (std::size_t i = 25; i < 49; ++i) EXPECT_EQ((cells[i].first + cells[i].second) % 2, 1) << i;
  EXPECT_EQ(std::set<RowCol>(cells.begin(), cells.end()).size(), 49u);
  EXPECT_EQ(cells.front(), RowCol(0, 0));
  EXPECT_EQ(cells[24], RowCol(6, 6));
  EXPECT_EQ(cells[25], RowCol(0, 1));
  EXPECT_TRUE(s.Picture1OnScreen() == EffectShow::Source());
}

TEST(TileOrders, OneColumnIsOneWholeTileInOneTick) {
  // These three orders share one signature and can run through a pointer; SpiralTiles takes a
  // direction as well and has its own one-column case below.
  for (auto* order : {&SequentialTiles, &AlternateTiles, &RandomTiles}) {
    EffectShow s;
    order(s.st, 1, 20);
    const auto b = Blits(s);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(std::make_pair(b[0].w, b[0].h), std::make_pair(641, 481));
    EXPECT_EQ(s.now(), 20);
  }
}

// The order that the random draws must give: whole numbers 1 to n² drawn from the run's
// generator, a drawn tile drawn again until a new one comes up.
std::vector<int> DrawnOrder(platform::Rnd& rnd, int cols) {
  const int n = cols * cols;
  // One entry more than there are tiles, since numbers start at 1 and index 0 stays unused.
  std::vector<bool> used(n + 1);
  std::vector<int> out;
  while (static_cast<int>(out.size()) < n) {
    // The product is formed in single precision and cut to a whole number before 1 is added: for n
    // = 9 a draw of 0.5 gives 4.5, then 4, then tile 5. Other rounding could give a different
    // order.
    const int r = static_cast<int>(static_cast<float>(n) * rnd.Next()) + 1;
    // A rejected draw still uses up a number of the generator, so repeats also shift where the
    // next transition's draws begin.
    if (used[r]) continue;
    used[r] = true;
    out.push_back(r);
  }
  return out;
}

std::vector<int> TileNumbers(const std::vector<Blit>& blits, int cols, int tw, int th) {
  std::vector<int> out;
  out.reserve(blits.size());
  // The reverse of the numbering in CopyTile: x 92, y 69 with 7 columns gives 1 x 7 + 1 + 1 = 9.
  for (const Blit& b : blits) out.push_back(b.y / th * cols + b.x / tw + 1);
  return out;
}

TEST(TileOrders, RandomCopiesEveryTileOnce) {
  EffectShow s;
  RandomTiles(s.st, 7, 20);
  const auto tiles = TileNumbers(Blits(s), 7, 92, 69);
  ASSERT_EQ(tiles.size(), 49u);
  EXPECT_EQ(std::set<int>(tiles.begin(), tiles.end()).size(), 49u);
  // This cannot fail by chance, because a new show repeats the same draws, as the next test
  // checks.
  EXPECT_FALSE(std::is_sorted(tiles.begin(), tiles.end()));
  EXPECT_EQ(s.now(), 49 * 20);
  EXPECT_TRUE(s.Picture1OnScreen() == EffectShow::Source());
}

TEST(TileOrders, RandomContinuesOneSequenceThroughTheRunAndRepeatsAcrossRuns) {
  std::vector<std::vector<int>> runs[2];
  for (auto& run : runs) {
    // Each run gets a new show, while both transitions inside it share that show and therefore its
    // generator.
    EffectShow s;
    RandomTiles(s.st, 3, 20);
    const auto first = Blits(s).size();
    RandomTiles(s.st, 3, 20);
    const auto b = Blits(s);
    ASSERT_EQ(first, 9u);
    // The record keeps growing over the show, so it now holds both transitions: the first nine
    // copies belong to the first, the rest to the second.
    ASSERT_EQ(b.size(), 18u);
    run.push_back(TileNumbers({b.begin(), b.begin() + 9}, 3, 214, 161));
    run.push_back(TileNumbers({b.begin() + 9, b.end()}, 3, 214, 161));
  }
  platform::Rnd fresh;
  // Both orders must come from the same generator and in this sequence, as the second starts where
  // the first left off.
  const auto want1 = DrawnOrder(fresh, 3);
  const auto want2 = DrawnOrder(fresh, 3);
  EXPECT_EQ(runs[0][0], want1);
  EXPECT_EQ(runs[0][1], want2);
  EXPECT_NE(runs[0][0], runs[0][1]);
  EXPECT_EQ(runs[0], runs[1]);
}

// A ring starts in its top row at column cols / 2, goes left, down, right and up, and ends beside
// its start. Outwards reverses the order of the rings but not the path within one. Only the flag 1
// means inwards; 7 gives the outward order.
TEST(SpiralTiles, RingOrders) {
  struct Case {
    const char* what;
    std::int16_t inward, cols;
    int tw, th;
    std::vector<RowCol> want;
  };
  // The 16 tiles of the outer ring, starting at column 5 / 2 = 2; the middle ring adds 8 and the
  // centre 1, which makes 25.
  const std::vector<RowCol> outer5 = {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1},
                                      {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {0, 3}};
  const std::vector<RowCol> middle5 = {{1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}};
  auto join = [](std::initializer_list<std::vector<RowCol>> parts) {
    std::vector<RowCol> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // 641/5 = 128.2 and 481/5 = 96.2 round up to 129 x 97; 641/4, 481/4 to 161 x 121.
  const std::vector<Case> cases = {
      {"5 inwards", 1, 5, 129, 97, join({outer5, middle5, {{2, 2}}})},
      {"5 outwards", 0, 5, 129, 97, join({{{2, 2}}, middle5, outer5})},
      {"3 inwards", 1, 3, 214, 161, {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {1, 1}}},
      {"3 outwards, not 1", 7, 3, 214, 161, {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}},
      {"1 column", 1, 1, 641, 481, {{0, 0}}},
      {"4 inwards: the corner of the centre square twice", 1, 4, 161, 121,
       join({{{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}},
             {{1, 2}, {1, 1}, {2, 1}, {2, 2}},
             {{2, 2}}})},
      {"4 outwards", 0, 4, 161, 121,
       join({{{2, 2}},
             {{1, 2}, {1, 1}, {2, 1}, {2, 2}},
             {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}}})},
  };
  for (const Case& c : cases) {
    EffectShow s;
    SpiralTiles(s.st, c.inward, c.cols, 100);
    const auto b = Blits(s);
    ASSERT_FALSE(b.empty()) << c.what;
    EXPECT_EQ(b[0].w, c.tw) << c.what;
    EXPECT_EQ(b[0].h, c.th) << c.what;
    EXPECT_EQ(Cells(b, c.tw, c.th), c.want) << c.what;
    // A tile copied twice takes two ticks: four columns have 16 tiles but 12 + 4 + 1 = 17 copies,
    // so 1700 ms.
    EXPECT_EQ(s.now(), static_cast<long long>(c.want.size()) * 100) << c.what;
  }
}

}  // namespace
}  // namespace fjv
