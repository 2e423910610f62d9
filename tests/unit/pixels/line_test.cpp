// Lines on a surface: which pixels the pen covers, end points and clip included, and the rectangle
// reported for redrawing.
#include "pixels/Line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fjv::pixels {
namespace {

// Draws short lines on a black 5 x 5 surface, turns the result into rows of characters and
// compares these, along with the rectangle DrawLine returns, with what each case expects.
constexpr Color kInk = Rgb(255, 0, 0);

struct Case {
  const char* what;
  Point from, to;
  int pen;
  Rect clip;
  std::vector<std::string> rows;  // '#' where the line is
  // Reported before clipping: a pen of 2 going from x = 1 to x = 3 covers x = 1 to 4, hence {1, 1,
  // 4, 2}, although the clip keeps anything past x = 2 from being drawn.
  Rect swept;
};

TEST(DrawLine, CoversThePixelsOfThePenAlongTheLine) {
  const Rect all{0, 0, 5, 5};
  const Case cases[] = {
      {"level, left to right", {0, 0}, {4, 0}, 1, all, {"#####", ".....", ".....", ".....", "....."}, {0, 0, 5, 1}},
      {"steep, up and to the left",
       {1, 4},
       {0, 0},
       1,
       all,
       {"#....", "#....", "#....", ".#...", ".#..."},
       {0, 0, 2, 5}},
      {"diagonal", {4, 0}, {0, 4}, 1, all, {"....#", "...#.", "..#..", ".#...", "#...."}, {0, 0, 5, 5}},
      {"a wide pen, clipped",
       {1, 1},
       {3, 1},
       2,
       {0, 0, 3, 5},
       {".....", ".##..", ".##..", ".....", "....."},
       {1, 1, 4, 2}},
      {"a single point, no pen taken as one",
       {2, 2},
       {2, 2},
       0,
       all,
       {".....", ".....", "..#..", ".....", "....."},
       {2, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s(5, 5, kBlack);
    const Rect swept = DrawLine(s, c.from, c.to, c.pen, kInk, c.clip);
    std::vector<std::string> rows;
    for (int y = 0; y < 5; ++y) {
      std::string row;
      for (int x = 0; x < 5; ++x) row += s.pixel(x, y) == kInk ? '#' : '.';
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(swept, c.swept);
  }
}

}  // namespace
}  // namespace fjv::pixels
