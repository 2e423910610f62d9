// The column and band wipes: four strips wiped in pairs, outer pair first, then the hold.
#include <gtest/gtest.h>

#include "effects/Transitions.h"

#include "support/TransitionRecord.h"

namespace fjv {
namespace {

using testing::Blit;
using testing::Blits;
using testing::EffectShow;

// The band tops (or block lefts) one strip receives in a pass of `steps` steps, given the
// strip's offset among the copies of each step.
std::vector<int> Along(const std::vector<Blit>& b, std::size_t first, std::size_t steps, bool vertical) {
  std::vector<int> out;
  for (std::size_t i = 0; i < steps; ++i) out.push_back(vertical ? b[first + 2 * i].y : b[first + 2 * i].x);
  return out;
}

std::vector<int> Count(int from, int step, std::size_t n) {
  std::vector<int> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(from + step * static_cast<int>(i));
  return out;
}

TEST(ColumnWipe, ColumnsOf160AndBandsOf15InTwoPassesOf34Ticks) {
  EffectShow s;
  ColumnWipe(s.st, 0, 0, 1, 1, 30);
  const auto b = Blits(s);
  ASSERT_EQ(b.size(), 2u * 68u);
  for (const Blit& x : b) {
    EXPECT_EQ(std::make_pair(x.w, x.h), std::make_pair(160, 15));
    EXPECT_EQ(std::make_pair(x.sx, x.sy), std::make_pair(x.x, x.y));
  }
  // Each step copies its two bands and then waits 5 ms.
  for (std::size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(b[i].x, (i < 68 ? (i % 2 == 0 ? 0 : 480) : (i % 2 == 0 ? 160 : 320))) << i;
    EXPECT_EQ(b[i].t, static_cast<long long>(i / 2) * 5) << i;
  }
  // Downwards from one band above the picture; upwards from one band below it.
  const auto down = Count(-15, 15, 34);
  const auto up = Count(481, -15, 34);
  EXPECT_EQ(Along(b, 0, 34, true), up);     // column 1
  EXPECT_EQ(Along(b, 1, 34, true), down);   // column 4
  EXPECT_EQ(Along(b, 68, 34, true), up);    // column 2
  EXPECT_EQ(Along(b, 69, 34, true), down);  // column 3
  EXPECT_EQ(s.now(), 68 * 5 + 30000);
}

TEST(ColumnWipe, ThePictureIsCompleteButForItsRightmostPixelColumn) {
  EffectShow s;
  ColumnWipe(s.st, 0, 0, 1, 1, 1);
  const auto screen = s.Picture1OnScreen();
  const auto src = EffectShow::Source();
  for (int x = 0; x < 640; ++x) ASSERT_TRUE(testing::SameColumn(screen, x, src, x)) << x;
  EXPECT_TRUE(testing::ColumnIs(screen, 640, platform::kBlack));
}

TEST(ColumnWipe, AnyFlagButOneWipesUpwards) {
  EffectShow a, b;
  ColumnWipe(a.st, 0, 0, 0, 0, 1);
  ColumnWipe(b.st, 2, 2, -1, 2, 1);
  const auto ba = Blits(a), bb = Blits(b);
  ASSERT_EQ(ba.size(), bb.size());
  for (std::size_t i = 0; i < ba.size(); ++i) EXPECT_EQ(ba[i].y, bb[i].y) << i;
  EXPECT_EQ(Along(bb, 0, 34, true), Count(481, -15, 34));
}

TEST(BandWipe, BandsOf120AndBlocksOf20InTwoPassesOf34Ticks) {
  EffectShow s;
  BandWipe(s.st, 1, 0, 2, 0, 2);
  const auto b = Blits(s);
  ASSERT_EQ(b.size(), 2u * 68u);
  for (std::size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(std::make_pair(b[i].w, b[i].h), std::make_pair(20, 120));
    EXPECT_EQ(b[i].y, (i < 68 ? (i % 2 == 0 ? 0 : 360) : (i % 2 == 0 ? 120 : 240))) << i;
    EXPECT_EQ(b[i].t, static_cast<long long>(i / 2) * 5) << i;
  }
  const auto right = Count(-20, 20, 34);
  const auto left = Count(641, -20, 34);
  EXPECT_EQ(Along(b, 0, 34, false), right);  // band 1
  EXPECT_EQ(Along(b, 1, 34, false), left);   // band 4
  EXPECT_EQ(Along(b, 68, 34, false), left);  // band 2
  EXPECT_EQ(Along(b, 69, 34, false), left);  // band 3, flag 2
  EXPECT_EQ(s.now(), 68 * 5 + 2000);
}

TEST(BandWipe, ThePictureIsCompleteButForItsBottomPixelRow) {
  EffectShow s;
  BandWipe(s.st, 0, 1, 1, 0, 1);
  const auto screen = s.Picture1OnScreen();
  const auto src = EffectShow::Source();
  for (int y = 0; y < 480; ++y) ASSERT_TRUE(testing::SameRow(screen, y, src, y)) << y;
  EXPECT_TRUE(testing::RowIs(screen, 480, platform::kBlack));
}

TEST(Wipes, APictureTooSmallForABandStillEnds) {
  // 10 pixels high would give bands of 0.31 and 20 wide blocks of 0.63: one pixel a step instead.
  EffectShow s;
  s.st.PicHeight = 10;
  s.st.PicWidth = 20;
  ColumnWipe(s.st, 1, 1, 1, 1, 1);
  const auto col = Blits(s);
  ASSERT_EQ(col.size(), 2u * 2u * 12u);
  EXPECT_EQ(col[0].h, 1);
  BandWipe(s.st, 1, 1, 1, 1, 1);
  const auto all = Blits(s);
  ASSERT_EQ(all.size() - col.size(), 2u * 2u * 22u);
  EXPECT_EQ(all.back().w, 1);
}

}  // namespace
}  // namespace fjv
