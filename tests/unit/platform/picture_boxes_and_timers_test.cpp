// Picture boxes with and without the persistent image, pictures, stacking, paint handlers and timers.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/machine/Errors.h"
#include "platform/runtime/Runtime.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Color;
using platform::kBlack;
using platform::Rect;
using platform::Surface;
using testing::Pattern;
using testing::PatternPicture;
using testing::Show;

Color ScreenAt(Show& s, int x, int y) { return s.backend.screen().pixel(x, y); }

TEST(PictureBoxes, WithoutPersistentImageTheCopyShowsAtOnceAndARepaintLosesIt) {
  Show s;
  auto& f = s.st.form1;
  f.Picture1.SetVisible(true);
  const platform::Picture old = PatternPicture(641, 481, 1);
  f.Picture1.SetPicture(old);
  f.Picture2.SetPicture(PatternPicture(641, 481, 2));
  const Rect p1 = f.Picture1.PixelRect();

  platform::BitBlt(f.Picture1.hDC(), 10, 20, 30, 40, f.Picture2.hDC(), 10, 20, s.st.RasterOp);
  s.rt.DoEvents();
  const Color copied = f.Picture2.GetPicture().image().pixel(15, 25);
  EXPECT_EQ(ScreenAt(s, p1.x + 15, p1.y + 25), copied);
  EXPECT_EQ(ScreenAt(s, p1.x + 45, p1.y + 25), old.image().pixel(45, 25));

  // A repaint shows the box's own picture again, over its background colour.
  f.Picture1.SetVisible(false);
  f.Picture1.SetVisible(true);
  s.rt.DoEvents();
  EXPECT_EQ(ScreenAt(s, p1.x + 15, p1.y + 25), old.image().pixel(15, 25));
}

TEST(PictureBoxes, HiddenDisplayBoxDrawsNothingAndUncoversTheBlackWindow) {
  Show s;
  auto& f = s.st.form1;
  f.Picture2.SetPicture(PatternPicture(641, 481, 2));
  const Rect p1 = f.Picture1.PixelRect();
  platform::BitBlt(f.Picture1.hDC(), 0, 0, 641, 481, f.Picture2.hDC(), 0, 0, s.st.RasterOp);
  s.rt.DoEvents();
  EXPECT_EQ(ScreenAt(s, p1.x + 5, p1.y + 5), kBlack);
}

TEST(PictureBoxes, BufferKeepsWhatIsDrawnOffScreenAndShowsBlackBehindASmallPicture) {
  Show s;
  auto& f = s.st.form1;
  EXPECT_GE(f.Picture2.Left(), s.rt.ScreenWidth());  // parked
  f.Picture2.SetPicture(PatternPicture(100, 50, 4));
  Surface src = Pattern(641, 481, 9);
  platform::BitBlt(f.Picture2.hDC(), 200, 100, 20, 20, platform::SurfaceDc(src), 0, 0, s.st.RasterOp);
  const auto dc = f.Picture2.hDC();
  EXPECT_EQ(dc.pixels->pixel(10, 10), f.Picture2.GetPicture().image().pixel(10, 10));
  EXPECT_EQ(dc.pixels->pixel(300, 300), kBlack);
  EXPECT_EQ(dc.pixels->pixel(205, 105), src.pixel(5, 5));
  // Clearing the picture clears the drawing too; the background colour fills the surface.
  f.Picture2.SetPicture(s.rt.LoadPicture(""));
  f.Picture2.SetBackColor(platform::Rgb(1, 2, 3));
  EXPECT_EQ(f.Picture2.hDC().pixels->pixel(205, 105), platform::Rgb(1, 2, 3));
}

TEST(PictureBoxes, AssignedPictureIsTheReceiversOwn) {
  Show s;
  auto& f = s.st.form1;
  f.Picture2.SetPicture(PatternPicture(641, 481, 5));
  f.Picture1.SetPicture(f.Picture2.GetPicture());
  const Color before = f.Picture1.GetPicture().image().pixel(3, 3);
  f.Picture2.SetPicture(PatternPicture(641, 481, 6));
  f.Picture2.SetPicture(s.rt.LoadPicture(""));
  ASSERT_FALSE(f.Picture1.GetPicture().empty());
  EXPECT_EQ(f.Picture1.GetPicture().image().pixel(3, 3), before);
}

TEST(PictureBoxes, BoxSentToTheBackIsCoveredBySiblings) {
  Show s;
  auto& f = s.st.form1;
  f.Picture1.SetVisible(true);
  f.Picture1.SetPicture(PatternPicture(641, 481, 1));
  f.Picture2.Move(f.Picture1.Left(), f.Picture1.Top());
  f.Picture2.SetPicture(PatternPicture(641, 481, 2));
  const Rect p1 = f.Picture1.PixelRect();
  s.rt.DoEvents();
  // Defined before Picture1, Picture2 starts out on top of it.
  EXPECT_EQ(ScreenAt(s, p1.x + 1, p1.y + 1), f.Picture2.GetPicture().image().pixel(1, 1));
  f.Picture2.ZOrder(1);
  s.rt.DoEvents();
  EXPECT_EQ(ScreenAt(s, p1.x + 1, p1.y + 1), f.Picture1.GetPicture().image().pixel(1, 1));
  // Shrinking Picture1 uncovers Picture2 below its new bottom edge.
  f.Picture1.SetHeight(15 * 100);
  s.rt.DoEvents();
  EXPECT_EQ(ScreenAt(s, p1.x + 1, p1.y + 150), f.Picture2.GetPicture().image().pixel(1, 150));
  EXPECT_EQ(ScreenAt(s, p1.x + 1, p1.y + 50), f.Picture1.GetPicture().image().pixel(1, 50));
}

// A dialog whose paint handler fails while `fail` is set.
class FailingPaint : public platform::Form {
 public:
  explicit FailingPaint(platform::Runtime& rt)
      : platform::Form(rt, "FailingPaint", {.caption = "t", .width = 3000, .height = 2000}) {}
  void Form_Paint() override {
    ++paints;
    if (fail) throw platform::RuntimeError(platform::err::kInvalidPropertyValue, "paint");
  }
  int paints = 0;
  bool fail = true;
};

TEST(Forms, APaintHandlerThatFailedIsCalledAgainOnTheNextRepaint) {
  platform::HeadlessBackend backend(testing::Headless());
  platform::Trace trace;
  platform::Runtime rt(backend, {"/C"}, trace);
  FailingPaint form(rt);
  EXPECT_THROW(form.Show(), platform::RuntimeError);
  ASSERT_EQ(form.paints, 1);
  form.fail = false;
  form.RepaintAll();
  EXPECT_EQ(form.paints, 2);
}

TEST(Timers, TicksComeOnlyInsideAYieldAndAtMostOneIsPending) {
  Show s;
  auto& t = s.st.form1.Timer1;
  t.SetInterval(10);
  t.SetEnabled(true);
  // The clock runs on to 55 ms while the program is busy: five intervals pass, no tick arrives.
  s.backend.WaitUntil(55);
  EXPECT_EQ(s.now(), 55);
  EXPECT_EQ(s.st.TickFlag, 0);
  EXPECT_TRUE(s.Named("tick").empty());
  // The next yield delivers one tick for them all, and the rhythm goes on from the timer's phase.
  s.rt.DoEvents();
  EXPECT_EQ(s.Named("tick").size(), 1u);
  EXPECT_EQ(s.st.TickFlag, 1);
  s.rt.DoEvents();
  EXPECT_EQ(s.Named("tick").size(), 1u);
  s.rt.WaitEvents();
  EXPECT_EQ(s.now(), 60);
  EXPECT_EQ(s.Named("tick").size(), 2u);
}

TEST(Timers, DisablingAndEnablingStartsAFreshInterval) {
  Show s;
  auto& t = s.st.form1.Timer1;
  t.SetInterval(100);
  t.SetEnabled(true);  // due at 100
  s.st.form1.Timer1.SetEnabled(false);
  // Move the clock with a second timer of our own.
  platform::Timer other(s.st.form1, "Other", nullptr);
  other.SetInterval(60);
  other.SetEnabled(true);
  s.rt.WaitEvents();  // 60
  other.SetEnabled(false);
  t.SetEnabled(true);  // due at 160, not 100
  s.st.TickFlag = 0;
  while (s.st.TickFlag != 1) s.rt.WaitEvents();
  EXPECT_EQ(s.now(), 160);
  // A running timer keeps its rhythm.
  s.st.TickFlag = 0;
  while (s.st.TickFlag != 1) s.rt.WaitEvents();
  EXPECT_EQ(s.now(), 260);
}

TEST(Timers, SeenAsAControlATimerAnswersWhetherItRuns) {
  Show s;
  platform::Timer t(s.st.form1, "Other", nullptr);
  platform::Control& c = t;
  EXPECT_FALSE(t.Enabled());
  EXPECT_FALSE(c.Enabled());
  t.SetEnabled(true);
  EXPECT_TRUE(c.Enabled());
  c.SetEnabled(false);
  EXPECT_FALSE(t.Enabled());
  // Switched on through the control, the timer runs: it ticks.
  c.SetEnabled(true);
  EXPECT_TRUE(t.Enabled());
  t.SetInterval(10);
  s.rt.WaitEvents();
  EXPECT_EQ(s.now(), 10);
  EXPECT_EQ(s.Named("tick").size(), 1u);
}

TEST(Timers, ChangingTheIntervalOfARunningTimerRestartsIt) {
  Show s;
  auto& t = s.st.form1.Timer1;
  t.SetInterval(50);
  t.SetEnabled(true);
  s.rt.WaitEvents();  // tick at 50
  t.SetInterval(20);  // next at 70
  s.st.TickFlag = 0;
  while (s.st.TickFlag != 1) s.rt.WaitEvents();
  EXPECT_EQ(s.now(), 70);
  EXPECT_THROW(t.SetInterval(65536), platform::RuntimeError);
}

TEST(Timers, AnIntervalOfZeroNeverTicks) {
  Show s;
  auto& t = s.st.form1.Timer1;
  t.SetInterval(0);
  t.SetEnabled(true);
  // Nothing can happen any more: the headless display says so instead of waiting for ever.
  try {
    s.rt.WaitEvents();
    FAIL() << "the wait returned";
  } catch (const platform::ProgramEnd& e) {
    EXPECT_NE(e.status, 0);
    EXPECT_NE(e.reason.find("nothing left to wait for"), std::string::npos);
  }
}

}  // namespace
}  // namespace fjv
