// The strip sweeps: where the strip goes, the smear it leaves, where the slide-in stops, and
// the free-running timer of the first sweep.
#include <gtest/gtest.h>

#include "platform/machine/Errors.h"
#include "effects/Transitions.h"

#include "support/TransitionRecord.h"

namespace fjv {
namespace {

using testing::Blit;
using testing::Blits;
using testing::Pattern;
using testing::PatternPicture;

// Picture2 and Picture3 hold different pictures, the display box is visible.
struct StripShow : testing::Show {
  StripShow() {
    st.form1.Picture1.SetVisible(true);
    st.form1.Picture2.SetPicture(PatternPicture(641, 481, 2));
    st.form1.Picture3.SetPicture(PatternPicture(641, 481, 3));
  }
  static platform::Surface Second() { return Pattern(641, 481, 2); }
  static platform::Surface Third() { return Pattern(641, 481, 3); }
};

std::vector<Blit> From(const std::vector<Blit>& b, const std::string& src) {
  std::vector<Blit> out;
  for (const Blit& x : b)
    if (x.src == src) out.push_back(x);
  return out;
}

TEST(StripSweep, TwoSweepsFromTheRightEdgeAndTheHold) {
  StripShow s;
  StripSweep(s.st, 4, 1);
  const auto all = Blits(s);
  const auto fast = From(all, "Picture2"), slow = From(all, "Picture3");
  // 641/4 = 160.25 rounds up to 161. The first sweep runs 482, 480, ..., -160.
  ASSERT_EQ(fast.size(), 322u);
  EXPECT_EQ(fast.front().x, 482);
  EXPECT_EQ(fast.back().x, -160);
  for (std::size_t i = 0; i < fast.size(); ++i) {
    EXPECT_EQ(fast[i].x, 482 - 2 * static_cast<int>(i));
    EXPECT_EQ(std::make_tuple(fast[i].y, fast[i].w, fast[i].h, fast[i].sx, fast[i].sy),
              std::make_tuple(0, 161, 481, 483, 0));
    EXPECT_EQ(fast[i].t, static_cast<long long>(i));  // one 1 ms tick a step
  }
  // The second: 641, 636, ..., -159 from the first strip of Picture3.
  ASSERT_EQ(slow.size(), 161u);
  for (std::size_t i = 0; i < slow.size(); ++i) {
    EXPECT_EQ(slow[i].x, 641 - 5 * static_cast<int>(i));
    EXPECT_EQ(std::make_tuple(slow[i].w, slow[i].sx), std::make_tuple(161, 0));
    EXPECT_EQ(slow[i].t, 322 + 20 * static_cast<long long>(i));
  }
  EXPECT_EQ(s.now(), 322 + 161 * 20 + 1000);
  // Left behind: every column shows one of the strip's last five.
  const auto screen = s.Picture1OnScreen();
  const auto third = StripShow::Third();
  for (int x = 0; x < 641; ++x) {
    bool smear = false;
    for (int k = 156; k <= 160; ++k) smear = smear || testing::SameColumn(screen, x, third, k);
    EXPECT_TRUE(smear) << x;
  }
  // The buffers are left as they were.
  EXPECT_FALSE(s.st.form1.Picture2.GetPicture().empty());
  EXPECT_FALSE(s.st.form1.Picture3.GetPicture().empty());
}

TEST(StripSweep, TheFirstSweepRunsOnATimerArmedOnce) {
  StripShow s;
  StripSweep(s.st, 4, 1);
  // Between the first copy and the last one of the first sweep the timer is never touched.
  const auto& ev = s.trace.events();
  int copies = 0, timer_changes = 0;
  for (const auto& e : ev) {
    if (e.ev == "bitblt" && e.str("src") == "Picture2") ++copies;
    if (e.ev == "bitblt" && e.str("src") == "Picture3") break;
    if (e.ev == "timer" && copies > 0) ++timer_changes;
  }
  EXPECT_EQ(copies, 322);
  // Only the stop before the second sweep and its 20 ms interval.
  EXPECT_EQ(timer_changes, 2);
}

TEST(StripSweep, OneStripIsTheWholePicture) {
  StripShow s;
  StripSweep(s.st, 1, 1);
  const auto fast = From(Blits(s), "Picture2");
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(fast.front().x, 2);
  EXPECT_EQ(fast.front().w, 641);
  EXPECT_EQ(fast.front().sx, 0);
}

TEST(StripSweep, ZeroStripsIsTheDivisionError) {
  StripShow s;
  try {
    StripSweep(s.st, 0, 1);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::err::kDivisionByZero);
  }
}

TEST(StripSlideIn, WhereThePartsComeToRest) {
  struct Case {
    std::int16_t strips;
    int strip_w;
    int first_at;  // where the first strip stops
    int rest_at;   // where the rest stops
    std::size_t fast, slow;
  };
  // 4 strips: 161 wide, 641 - 161 = 480 is a multiple of 10, both parts land in place.
  // 3 strips: 214 wide, 427 is odd and leaves 2 over five: one pixel right, and two.
  const Case cases[] = {{4, 161, 0, 161, 242, 97}, {3, 214, 1, 216, 215, 86}};
  for (const Case& c : cases) {
    StripShow s;
    StripSlideIn(s.st, c.strips, 1);
    const auto all = Blits(s);
    const auto fast = From(all, "Picture2"), slow = From(all, "Picture3");
    ASSERT_EQ(fast.size(), c.fast) << c.strips;
    ASSERT_EQ(slow.size(), c.slow) << c.strips;
    EXPECT_EQ(fast.back().x, c.first_at);
    EXPECT_EQ(std::make_pair(fast.back().w, fast.back().sx), std::make_pair(c.strip_w, 0));
    EXPECT_EQ(slow.back().x, c.rest_at);
    EXPECT_EQ(std::make_pair(slow.back().w, slow.back().sx), std::make_pair(641 - c.strip_w, c.strip_w));
    EXPECT_EQ(s.now(), static_cast<long long>(c.fast) + 20 * static_cast<long long>(c.slow) + 1000);

    const auto screen = s.Picture1OnScreen();
    const auto second = StripShow::Second(), third = StripShow::Third();
    // Before the first strip: untouched (black); the strip itself; then the rest of Picture3.
    for (int x = 0; x < c.first_at; ++x) EXPECT_TRUE(testing::ColumnIs(screen, x, platform::kBlack));
    for (int x = c.first_at; x < c.first_at + c.strip_w; ++x)
      ASSERT_TRUE(testing::SameColumn(screen, x, second, x - c.first_at)) << c.strips << " " << x;
    for (int x = c.rest_at; x < 641; ++x)
      ASSERT_TRUE(testing::SameColumn(screen, x, third, x - c.rest_at + c.strip_w)) << c.strips << " " << x;
    // Between them, the smear of the strip's last two columns.
    for (int x = c.first_at + c.strip_w; x < c.rest_at; ++x)
      EXPECT_TRUE(testing::SameColumn(screen, x, second, c.strip_w - 2) ||
                  testing::SameColumn(screen, x, second, c.strip_w - 1))
          << x;
    EXPECT_TRUE(s.st.form1.Picture2.GetPicture().empty());
    EXPECT_TRUE(s.st.form1.Picture3.GetPicture().empty());
  }
}

TEST(StripSlideIn, OneStripEndsWithACopyOfNoWidth) {
  StripShow s;
  StripSlideIn(s.st, 1, 1);
  const auto slow = From(Blits(s), "Picture3");
  ASSERT_EQ(slow.size(), 1u);
  EXPECT_EQ(slow[0].x, 641);
  EXPECT_EQ(slow[0].w, 0);
}

}  // namespace
}  // namespace fjv
