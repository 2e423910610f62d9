// The saver window: what its load does, what ends the show, and the timed waits.
#include <gtest/gtest.h>

#include "saver/SaverControl.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using testing::RunHeadless;
using testing::RunResult;
using testing::Script;
using testing::Show;

// Ends the show during the blank start with the given input, or lets it run to 1900 ms.
RunResult DuringBlankStart(const std::string& script) {
  return RunHeadless("/S", {.events = Script(script), .until = 1900});
}

TEST(SaverInput, WhatEndsTheShowAndWhatDoesNot) {
  struct Case {
    const char* what;
    const char* script;
    bool ends;
  };
  // The pointer starts at the screen's centre; 3 pixels are 45 twips.
  const Case cases[] = {
      {"a key", "100 key 65", true},
      {"a key without a character", "100 key 16", true},
      {"a key with code 0", "100 key 0", false},
      {"a character", "100 char 97", true},
      {"a character with code 0", "100 char 0", false},
      {"the first movement, however far", "100 move 0 0", false},
      {"45 twips on an axis", "100 move 500 400\n200 move 503 400\n300 move 503 403", false},
      {"46 twips and more on an axis", "100 move 500 400\n200 move 504 400", true},
      {"a diagonal of 3 pixels each way", "100 move 500 400\n200 move 503 403", false},
      {"a slow drift of small steps", "100 move 500 400\n200 move 503 400\n300 move 506 400\n400 move 509 400", false},
      {"a click without movement", "100 move 500 400\n200 click 500 400", false},
  };
  for (const Case& c : cases) {
    const RunResult r = DuringBlankStart(c.script);
    EXPECT_EQ(r.status, 0) << c.what;
    const bool ended_early = r.events.back().t < 1900;
    EXPECT_EQ(ended_early, c.ends) << c.what;
    if (c.ends) {
      EXPECT_EQ(r.cursor_count_at_end, 0) << c.what;
    }
  }
}

TEST(SaverInput, MovementOverTheShownPictureEndsTheShowToo) {
  Show s({.events = Script("10 move 500 400\n20 move 520 400")});
  auto& f = s.st.form1;
  f.Picture1.SetVisible(true);  // shown and still enabled, as during the first picture
  ASSERT_TRUE(f.Picture1.PixelRect().contains(520, 400));
  const int status = s.ExpectEnd([&] { WaitSeconds(s.st, 1); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.now(), 20);
}

TEST(SaverWindow, LoadHidesTheCursorCoversTheScreenCentresAndParks) {
  Show s({.screen_width = 2560, .screen_height = 1440});
  auto& f = s.st.form1;
  EXPECT_EQ(f.Width(), 2560 * 15);
  EXPECT_EQ(f.Height(), 1440 * 15);
  EXPECT_EQ(f.Picture1.Left(), (2560 * 15 - 9615) / 2);
  EXPECT_EQ(f.Picture1.Top(), (1440 * 15 - 7215) / 2);  // an odd difference, truncated
  EXPECT_FALSE(f.Picture1.Visible());
  // On a screen wider than 2000 pixels the buffers still lie beyond its right edge.
  EXPECT_EQ(f.Picture2.Left(), 2560 * 15);
  EXPECT_EQ(f.Picture3.Left(), 2560 * 15);
  EXPECT_EQ(s.rt.CursorCount(), -2);
  EXPECT_EQ(s.st.PicWidth, 641);
  EXPECT_EQ(s.st.PicHeight, 481);
}

TEST(SaverWindow, NarrowScreensKeepTheClassicParkingPlace) {
  Show s({.screen_width = 800, .screen_height = 600});
  EXPECT_EQ(s.st.form1.Picture2.Left(), 30000);
}

TEST(SaverWindow, CursorIsHiddenWhateverTheCounterWas) {
  platform::HeadlessBackend backend(testing::Headless());
  platform::Trace trace;
  platform::Runtime rt(backend, {"/S"}, trace);
  rt.ShowCursor(true);
  rt.ShowCursor(true);  // another program left the count at 2
  ProgramState st(rt);
  st.form1.Show();
  EXPECT_EQ(rt.CursorCount(), -1);
  EXPECT_FALSE(backend.cursor_visible());
}

TEST(CenterIn, OddDifferencesLoseTheirHalfTwipTowardZero) {
  Show s;
  auto& p = s.st.form1.Picture1;
  s.st.form1.SetWidth(9600);
  s.st.form1.SetHeight(7200);
  CenterIn(p, s.st.form1);
  EXPECT_EQ(p.Left(), -7);
  EXPECT_EQ(p.Top(), -7);
  // Equal sizes leave the inner box where it is.
  p.Move(123, 456);
  s.st.form1.SetWidth(9615);
  s.st.form1.SetHeight(7215);
  CenterIn(p, s.st.form1);
  EXPECT_EQ(p.Left(), 123);
  EXPECT_EQ(p.Top(), 456);
}

TEST(Waits, WaitSecondsHoldsOneIntervalAndLeavesTheTimerRunning) {
  Show s;
  const long long t0 = s.now();
  WaitSeconds(s.st, 30);
  EXPECT_EQ(s.now() - t0, 30000);
  EXPECT_EQ(s.st.TickFlag, 0);
  EXPECT_TRUE(s.st.form1.Timer1.Enabled());
  EXPECT_EQ(s.st.form1.Timer1.Interval(), 30000);
}

TEST(Waits, AStrayTickDoesNotShortenTheNextWait) {
  Show s;
  WaitTick(s.st, 5);
  EXPECT_EQ(s.st.TickFlag, 1);  // left up by the one-tick wait
  const long long t0 = s.now();
  WaitTick(s.st, 20);
  EXPECT_EQ(s.now() - t0, 20);
  // Ticks nobody waits for raise the flag; the next arming clears it first.
  s.backend.WaitUntil(s.now() + 100);
  s.rt.DoEvents();
  EXPECT_EQ(s.st.TickFlag, 1);
  const long long t1 = s.now();
  WaitSeconds(s.st, 1);
  EXPECT_EQ(s.now() - t1, 1000);
}

TEST(Waits, HoldsBeyondThirtyTwoSecondsOverflow) {
  Show s;
  WaitSeconds(s.st, 32);
  try {
    WaitSeconds(s.st, 33);
    FAIL() << "no error";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), platform::err::kOverflow);
  }
}

TEST(Waits, AKeyDuringAnyWaitEndsTheProgramInsideIt) {
  Show s({.events = Script("12345 key 32")});
  const int status = s.ExpectEnd([&] {
    WaitSeconds(s.st, 30);
    ADD_FAILURE() << "the wait returned";
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.now(), 12345);
  EXPECT_EQ(s.rt.CursorCount(), 0);
}

}  // namespace
}  // namespace fjv
