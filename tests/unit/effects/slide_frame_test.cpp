// The sliding picture: the counter of each direction, the frame composed in Picture2, the
// background it starts from, and the tick that counts the drawing in.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "platform/machine/Errors.h"
#include "effects/Transitions.h"

#include "support/TransitionRecord.h"

namespace fjv {
namespace {

using testing::Blit;
using testing::Blits;
using testing::Pattern;
using testing::PatternPicture;

// A show with the moving picture in Picture3 and the display box visible.
struct SlideShow : testing::Show {
  SlideShow() {
    st.form1.Picture1.SetVisible(true);
    st.form1.Picture3.SetPicture(PatternPicture(641, 481, 3));
  }
  static platform::Surface Moving() { return Pattern(641, 481, 3); }
};

// n / d to the nearest whole number, halves to the even one.
int RoundHalfEven(int n, int d) {
  const int q = n / d, r = n % d;
  if (2 * r > d || (2 * r == d && q % 2 == 1)) return q + 1;
  return q;
}

using Offsets = std::array<int, 4>;  // destination x, y; source x, y

TEST(SlideFrame, CountersAndOffsetsOfEveryDirection) {
  struct Case {
    std::int16_t direction, reverse;
    std::vector<Offsets> want;
  };
  auto straight = [](int first, int step, int n, int which) {
    std::vector<Offsets> out;
    for (int k = 0; k < n; ++k) {
      Offsets o{0, 0, 0, 0};
      o[which] = first + step * k;
      out.push_back(o);
    }
    return out;
  };
  // 641/40 = 16.025 and 481/40 = 12.025: steps of 16 and 12; diagonals of i x 641/40, i x 481/40.
  auto diagonal = [](int direction, bool reverse) {
    std::vector<Offsets> out;
    for (int k = 0; k < 40; ++k) {
      const int i = reverse ? 39 - k : k;
      const int ox = RoundHalfEven(i * 641, 40), oy = RoundHalfEven(i * 481, 40);
      switch (direction) {
        case 5: out.push_back({ox, oy, 0, 0}); break;
        case 6: out.push_back({0, oy, ox, 0}); break;
        case 7: out.push_back({ox, 0, 0, oy}); break;
        default: out.push_back({0, 0, ox, oy}); break;
      }
    }
    return out;
  };
  const std::vector<Case> cases = {
      {1, 0, straight(0, 12, 41, 3)},    {2, 0, straight(0, 12, 41, 1)},    {3, 0, straight(0, 16, 41, 2)},
      {4, 0, straight(0, 16, 41, 0)},    {1, 1, straight(481, -12, 41, 3)}, {2, 1, straight(481, -12, 41, 1)},
      {3, 1, straight(641, -16, 41, 2)}, {4, 1, straight(641, -16, 41, 0)}, {4, 2, straight(0, 16, 41, 0)},
      {5, 0, diagonal(5, false)},        {6, 0, diagonal(6, false)},        {7, 0, diagonal(7, false)},
      {8, 0, diagonal(8, false)},        {5, 1, diagonal(5, true)},         {8, 1, diagonal(8, true)},
  };
  for (const Case& c : cases) {
    SlideShow s;
    SlideFrame(s.st, c.direction, c.reverse, 0);
    const auto into = Blits(s, "Picture2");
    std::vector<Offsets> got;
    for (const Blit& b : into) {
      EXPECT_EQ(b.src, "Picture3");
      EXPECT_EQ(std::make_pair(b.w, b.h), std::make_pair(641, 481));
      got.push_back({b.x, b.y, b.sx, b.sy});
    }
    EXPECT_EQ(got, c.want) << c.direction << " reverse " << c.reverse;
    EXPECT_EQ(s.now(), static_cast<long long>(c.want.size()) * 5) << c.direction;
  }
}

TEST(SlideFrame, EachFrameIsShownWholeWithTheTickAlreadyRunning) {
  SlideShow s;
  SlideFrame(s.st, 4, 1, 1);
  const auto b = Blits(s);
  ASSERT_EQ(b.size(), 82u);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const bool show = i % 2 == 1;
    EXPECT_EQ(b[i].dst, show ? "Picture1" : "Picture2") << i;
    EXPECT_EQ(b[i].src, show ? "Picture2" : "Picture3") << i;
    if (show) {
      EXPECT_EQ(std::make_tuple(b[i].x, b[i].y, b[i].w, b[i].h, b[i].sx, b[i].sy),
                std::make_tuple(0, 0, 641, 481, 0, 0));
    }
    EXPECT_TRUE(b[i].timer_running) << i;
    EXPECT_EQ(b[i].t, static_cast<long long>(i / 2) * 5) << i;
  }
  EXPECT_EQ(testing::Ticks(s), 41u);
  auto& f = s.st.form1;
  EXPECT_TRUE(f.Picture2.GetPicture().empty());
  const auto dc = f.Picture2.hDC();
  EXPECT_TRUE(*dc.pixels == platform::Surface(641, 481, platform::kBlack));
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_EQ(f.Timer1.Interval(), 5);
  EXPECT_EQ(s.st.TickFlag, 1);
  EXPECT_TRUE(f.Picture3.GetPicture().image() == SlideShow::Moving());
}

TEST(SlideFrame, EachFrameSendsTheScreenOnlyWhatMoved) {
  // Over black, frame k differs from the one before only where the picture lies in it: from
  // its left edge on. The first frame goes out whole.
  SlideShow s;
  SlideFrame(s.st, 4, 1, 1);
  const auto b = Blits(s);
  std::vector<long long> sent;
  for (const auto& e : s.Named("present"))
    if (e.str("form") == "Form1") sent.push_back(e.num("pixels"));
  // The first is the show's start: its black screen, whole.
  ASSERT_EQ(sent.size(), 42u);
  sent.erase(sent.begin());
  EXPECT_EQ(sent[0], 641 * 481);
  for (std::size_t k = 1; k < sent.size(); ++k) EXPECT_EQ(sent[k], (641 - b[2 * k].x) * 481) << "frame " << k;
}

TEST(SlideFrame, ComingInFromTheRightStopsOnePixelShortOverTheBackground) {
  struct Case {
    const char* what;
    bool old_picture;
    std::int16_t keep_old;
    bool column0_old;
  };
  const Case cases[] = {
      {"keep-old at the start of a run: black", false, 1, false},
      {"keep-old over a shown picture", true, 1, true},
      {"black background over a shown picture", true, 0, false},
  };
  const auto old = Pattern(641, 481, 5);
  for (const Case& c : cases) {
    SlideShow s;
    if (c.old_picture) s.st.form1.Picture1.SetPicture(platform::Picture(old));
    SlideFrame(s.st, 4, 1, c.keep_old);
    const auto screen = s.Picture1OnScreen();
    if (c.column0_old) {
      EXPECT_TRUE(testing::SameColumn(screen, 0, old, 0)) << c.what;
    } else {
      EXPECT_TRUE(testing::ColumnIs(screen, 0, platform::kBlack)) << c.what;
    }
    for (int x = 1; x < 641; ++x) ASSERT_TRUE(testing::SameColumn(screen, x, SlideShow::Moving(), x - 1)) << c.what;
  }
}

TEST(SlideFrame, LeavingKeepsAPieceOfThePictureOnTheDisplay) {
  struct Case {
    std::int16_t direction;
    platform::Rect piece;  // where the remaining piece lies on the display
    int from_x, from_y;    // the piece's origin in the picture
  };
  // Downwards the last frame is at 480: one row. Diagonally at 39 x 16.025 = 625 and
  // 39 x 12.025 = 469: a corner of 16 x 12.
  const Case cases[] = {
      {2, {0, 480, 641, 1}, 0, 0},
      {1, {0, 0, 641, 1}, 0, 480},
      {5, {625, 469, 16, 12}, 0, 0},
      {8, {0, 0, 16, 12}, 625, 469},
  };
  for (const Case& c : cases) {
    SlideShow s;
    SlideFrame(s.st, c.direction, 0, 0);
    const auto screen = s.Picture1OnScreen();
    const auto moving = SlideShow::Moving();
    int wrong = 0;
    for (int y = 0; y < 481; ++y)
      for (int x = 0; x < 641; ++x) {
        const bool in = c.piece.contains(x, y);
        const auto want = in ? moving.pixel(x - c.piece.x + c.from_x, y - c.piece.y + c.from_y) : platform::kBlack;
        wrong += screen.pixel(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << c.direction;
  }
}

TEST(SlideFrame, AnUnknownDirectionIsAnErrorNotAnEndlessSlide) {
  for (const std::int16_t d : std::initializer_list<std::int16_t>{0, 9, -1}) {
    SlideShow s;
    try {
      SlideFrame(s.st, d, 1, 1);
      ADD_FAILURE() << "no error for " << d;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), platform::err::kInvalidArgument);
    }
    EXPECT_TRUE(Blits(s).empty());
    EXPECT_EQ(s.now(), 0);
  }
}

}  // namespace
}  // namespace fjv
