// The corner reveal: the growing rectangle's steps, its rounding, the hold it ends with.
#include <gtest/gtest.h>

#include "platform/machine/Errors.h"
#include "effects/Transitions.h"

#include "support/TransitionRecord.h"

namespace fjv {
namespace {

using testing::Blits;
using testing::EffectShow;

// Width and x come from the unrounded 12.82 a step, rounded anew at each copy, so the widening
// stays even: step 10 is 128.2, giving w 128 and x 641 - 128.2 = 512.8, or 513. The height grows
// by the step already rounded to 10.
TEST(CornerGrow, TopRightInFiftySteps) {
  EffectShow s;
  CornerGrow(s.st, 30, 3, 50);
  const auto b = Blits(s);
  ASSERT_EQ(b.size(), 50u);
  // 641/50 = 12.82 a step across; 481/50 = 9.62 rounds to 10 a step down.
  EXPECT_EQ(b[0].x, 628);
  EXPECT_EQ(b[0].w, 13);
  EXPECT_EQ(b[0].h, 10);
  EXPECT_EQ(b[9].x, 513);
  EXPECT_EQ(b[9].w, 128);
  EXPECT_EQ(b[9].h, 100);
  EXPECT_EQ(b[49].x, 0);
  EXPECT_EQ(b[49].w, 641);
  // Fifty steps of the rounded 10 overshoot the 481 rows by 19; the last copy is simply taller
  // than the picture.
  EXPECT_EQ(b[49].h, 500);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const int step = static_cast<int>(i) + 1;
    EXPECT_EQ(b[i].y, 0);
    EXPECT_EQ(b[i].h, 10 * step);
    EXPECT_EQ(b[i].sx, b[i].x);
    // Each copy comes before its 10 ms tick, so the first is at 0 and the last at 490.
    EXPECT_EQ(b[i].t, 10 * (step - 1));
    // 12.82 x 25 = 320.5 exactly: both the width and the position round to the even 320.
    if (step == 25) {
      EXPECT_EQ(b[i].x, 320);
      EXPECT_EQ(b[i].w, 320);
    } else {
      EXPECT_EQ(b[i].x + b[i].w, 641) << step;
    }
  }
  EXPECT_TRUE(s.Picture1OnScreen() == EffectShow::Source());
  // Fifty ticks of 10 ms, then the hold, whose length is given in seconds.
  EXPECT_EQ(s.now(), 50 * 10 + 30000);
  EXPECT_EQ(s.st.form1.Timer1.Interval(), 30000);
  EXPECT_EQ(s.st.TickFlag, 0);
}

TEST(CornerGrow, EachCornerAnchorsItsRectangle) {
  struct Case {
    std::int16_t corner;
    int x1, y1;  // step 1
    int xl, yl;  // last step
  };
  // Corners 2 and 4 hang from the bottom edge, so y is 481 less the height: 481 - 10 = 471 at
  // first and 481 - 500 = -19 at the end. Corners 3 and 4 hang from the right edge in the same
  // way.
  const Case cases[] = {{1, 0, 0, 0, 0}, {2, 0, 471, 0, -19}, {3, 628, 0, 0, 0}, {4, 628, 471, 0, -19}};
  for (const Case& c : cases) {
    EffectShow s;
    CornerGrow(s.st, 1, c.corner, 50);
    const auto b = Blits(s);
    ASSERT_EQ(b.size(), 50u) << c.corner;
    EXPECT_EQ(std::make_pair(b[0].x, b[0].y), std::make_pair(c.x1, c.y1)) << c.corner;
    EXPECT_EQ(std::make_pair(b[49].x, b[49].y), std::make_pair(c.xl, c.yl)) << c.corner;
    EXPECT_EQ(std::make_pair(b[49].w, b[49].h), std::make_pair(641, 500)) << c.corner;
    EXPECT_TRUE(s.Picture1OnScreen() == EffectShow::Source()) << c.corner;
  }
}

// The steps still run their 50 ticks of 10 ms, and the one-second hold adds the 51st.
TEST(CornerGrow, AnUnknownCornerCopiesNothingButTakesItsTicks) {
  EffectShow s;
  CornerGrow(s.st, 1, 5, 50);
  EXPECT_TRUE(Blits(s).empty());
  EXPECT_EQ(testing::Ticks(s), 51u);
  EXPECT_EQ(s.now(), 500 + 1000);
}

TEST(CornerGrow, SixtyStepsNeverCopyOnePixelRow) {
  // 481/60 = 8.02 rounds to 8: the rectangle ends 480 high.
  struct Case {
    std::int16_t corner;
    int missed_row;
  };
  // Sixty steps of 8 make 480 rows. Anchored at the top they leave out row 480; anchored at the
  // bottom they start at 481 - 480 = 1 and leave out row 0.
  for (const Case& c : {Case{1, 480}, Case{2, 0}}) {
    EffectShow s;
    CornerGrow(s.st, 1, c.corner, 60);
    const auto screen = s.Picture1OnScreen();
    const auto src = EffectShow::Source();
    EXPECT_TRUE(testing::RowIs(screen, c.missed_row, platform::kBlack)) << c.corner;
    // The row next to the missed one must be there, which limits the gap to a single row at that
    // edge.
    const int other = c.missed_row == 0 ? 1 : 479;
    EXPECT_TRUE(testing::SameRow(screen, other, src, other)) << c.corner;
    EXPECT_EQ(Blits(s).back().h, 480);
  }
}

// With one step nothing is lost to rounding: the step is the full 641 x 481, so even corner 4
// starts at 0, 0.
TEST(CornerGrow, OneStepIsTheWholePicture) {
  EffectShow s;
  CornerGrow(s.st, 1, 4, 1);
  const auto b = Blits(s);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].x, 0);
  EXPECT_EQ(b[0].y, 0);
  EXPECT_EQ(std::make_pair(b[0].w, b[0].h), std::make_pair(641, 481));
}

TEST(CornerGrow, ZeroStepsIsTheDivisionError) {
  EffectShow s;
  try {
    CornerGrow(s.st, 1, 3, 0);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::err::kDivisionByZero);
  }
}

}  // namespace
}  // namespace fjv
