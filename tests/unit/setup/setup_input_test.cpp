// Closing the setup dialog: the OK button by mouse and keyboard, and the window's close box.
#include <gtest/gtest.h>

#include <cmath>

#include "setup/SetupForm.h"
#include "backends/headless/EventScript.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::InputEvent;
using testing::RunHeadless;
using testing::Script;

// Looks through the run's "form" records for the unload of SetupForm. A run that recorded no form
// at all also gives false.
bool Unloaded(const testing::RunResult& r) {
  for (const auto& e : r.Named("form"))
    if (e.str("name") == "SetupForm" && e.str("action") == "unload") return true;
  return false;
}

// The centre of the button (48, 188, 85 x 21 in the client) on the 1024 x 768 screen, with
// the dialog's window centred.
std::string ButtonOnScreen() {
  const platform::HeadlessBackend b(testing::Headless());
  const platform::FrameMetrics f = b.Frame(platform::WindowStyle::Dialog);
  const double w = 2715 + (f.left + f.right) * 15.0, h = 3180 + (f.top + f.bottom) * 15.0;
  // Rounds twips to the nearest pixel, a half going up. With a frame 8 pixels wide in all, the
  // window is 2715 + 120 = 2835 twips wide, its left edge lies at (15360 - 2835) / 2 = 6262.5
  // twips, or 417.5 pixels, and px gives 418.
  const auto px = [](double twips) { return static_cast<int>(std::floor(twips / 15 + 0.5)); };
  // px gives the window's outer corner, so the frame is added before the button's place in the
  // client area; 42 and 10 are half of 85 and 21, rounded down.
  const int x = px((1024 * 15 - w) / 2) + f.left + 48 + 42;
  const int y = px((768 * 15 - h) / 2) + f.top + 188 + 10;
  return std::to_string(x) + " " + std::to_string(y);
}

TEST(SetupInput, EveryWayOfPressingTheButtonEndsTheProgram) {
  // Key 79 is the letter O, and modifier 4 is Alt; 5 is Alt with one more bit set, which must not
  // spoil the shortcut.
  for (const std::string& press : {"click " + ButtonOnScreen(), std::string("ok"), std::string("key 32"),
                                   std::string("key 13"), std::string("key 79 4"), std::string("key 79 5")}) {
    SCOPED_TRACE(press);
    const auto r = RunHeadless("/C", {.events = Script("400 " + press), .until = 5000});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Unloaded(r));
    EXPECT_EQ(r.events.back().t, 400);  // ended at once, not at the run's stop
  }
}

TEST(SetupInput, OtherInputLeavesTheDialogOpen) {
  // Near misses: O without Alt, O with a modifier other than Alt, Escape, a typed "o" without its
  // key, a click on the desktop, and one inside the window but left of the button, whose left edge
  // is at least 48 pixels in from 418.
  for (const std::string& input : {std::string("key 79"), std::string("key 79 2"), std::string("key 27"),
                                   std::string("char 111"), std::string("click 5 5"), std::string("click 440 300")}) {
    SCOPED_TRACE(input);
    const auto r = RunHeadless("/C", {.events = Script("400 " + input), .until = 5000});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(Unloaded(r));
    // The last record falls at the run's stop, which shows that the program was still going 4600
    // ms after the input.
    EXPECT_EQ(r.events.back().t, 5000);
  }
}

TEST(SetupInput, TheKeyEventTakesItsModifiersAsAnOptionalNumber) {
  const auto p = platform::ParseEventScript("10 key 79 4\n20 key 13\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.events.size(), 2u);
  EXPECT_EQ(p.events[0].b, platform::kAltMask);
  EXPECT_EQ(p.events[1].b, 0);
  for (const char* bad : {"10 key 79 8", "10 key 79 -1", "10 key 79 alt", "10 key 79 4 1"})
    EXPECT_NE(platform::ParseEventScript(bad).error, "") << bad;
}

// Drives the form directly, without a script or a run. The members are built in the order they are
// declared, and each needs the ones above it: rt takes backend and trace, form takes rt.
class Button : public ::testing::Test {
 protected:
  Button() : backend(testing::Headless()), rt(backend, {"/C"}, trace), form(rt) { form.Show(); }
  // Takes client coordinates, the same ones Pixel reads. The form must still have its window,
  // since window() is dereferenced.
  void Mouse(InputEvent::Kind kind, int x, int y) {
    form.HandleInput({.kind = kind, .window = *form.window(), .x = x, .y = y, .button = 1});
  }
  platform::Color Pixel(int x, int y) const { return form.client().pixel(x, y); }
  platform::HeadlessBackend backend;
  platform::Trace trace;
  platform::Runtime rt;
  SetupForm form;
};

TEST_F(Button, ItShowsPressedWhileTheMouseHoldsItAndClicksOnlyWhenReleasedOverIt) {
  using K = InputEvent::Kind;
  // The highlight's first pixel inside the doubled outline of the default button.
  constexpr int hx = 48 + 2, hy = 188 + 2;
  ASSERT_TRUE(form.Command1.HasFocus());
  EXPECT_EQ(Pixel(hx + 5, hy), platform::kWhite);

  // 90, 198 is the middle of the button: 48 + 42 and 188 + 10.
  Mouse(K::MouseDown, 90, 198);
  EXPECT_TRUE(form.Command1.pressed());
  EXPECT_EQ(Pixel(hx + 5, hy), platform::kGrey);
  Mouse(K::MouseMove, 20, 198);  // dragged off: shown up again
  EXPECT_FALSE(form.Command1.pressed());
  EXPECT_EQ(Pixel(hx + 5, hy), platform::kWhite);
  // Let go at x = 20, left of the button's edge at 48, so the press is dropped and the form stays.
  Mouse(K::MouseUp, 20, 198);
  EXPECT_TRUE(form.loaded());

  Mouse(K::MouseDown, 90, 198);
  Mouse(K::MouseMove, 20, 198);
  Mouse(K::MouseMove, 100, 200);  // and back
  EXPECT_TRUE(form.Command1.pressed());
  // 100, 200 lies within 48 to 132 and 188 to 208, so this release counts as the click, although
  // the pointer left the button on the way.
  Mouse(K::MouseUp, 100, 200);
  EXPECT_FALSE(form.loaded());
  EXPECT_EQ(rt.OpenForms(), 0);
}

TEST_F(Button, TheWindowsCloseBoxClosesTheDialog) {
  form.HandleInput({.kind = InputEvent::Kind::Close, .window = *form.window()});
  EXPECT_FALSE(form.loaded());
  EXPECT_EQ(rt.OpenForms(), 0);
}

}  // namespace
}  // namespace fjv
