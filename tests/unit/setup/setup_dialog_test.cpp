// The setup dialog as the screen shows it: centred, its picture and text in place, sunken
// frames around the picture and the panel outline, drawn again whenever the dialog is painted.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/pictures/Picture.h"
#include "platform/pictures/Resources.h"
#include "setup/SetupForm.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kGrey;
using platform::kLightGrey;
using platform::kWhite;
using platform::Point;
using platform::Surface;
using testing::RunHeadless;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr platform::Color kDesktop = platform::HeadlessBackend::kDesktop;

// The dialog's client area on the screen: its window (client 2715 x 3180 twips plus the frame)
// centred on the 1024 x 768 screen.
Point ClientOrigin() {
  const platform::HeadlessBackend b(testing::Headless());
  const platform::FrameMetrics f = b.Frame(platform::WindowStyle::Dialog);
  const double w = 2715 + (f.left + f.right) * 15.0, h = 3180 + (f.top + f.bottom) * 15.0;
  const auto px = [](double twips) { return static_cast<int>(std::floor(twips / 15 + 0.5)); };
  return {px((kScreenW * 15 - w) / 2) + f.left, px((kScreenH * 15 - h) / 2) + f.top};
}

class DialogOnScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto r = RunHeadless("/C", {.until = 1000, .snapshots = {{500, ""}}});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.captures.size(), 1u);
    shot_ = new Surface(r.captures[0]);
    origin_ = ClientOrigin();
  }
  static void TearDownTestSuite() {
    delete shot_;
    shot_ = nullptr;
  }
  // A pixel of the dialog's client area.
  static Color At(int x, int y) { return shot_->pixel(origin_.x + x, origin_.y + y); }
  static Surface* shot_;
  static Point origin_;
};
Surface* DialogOnScreen::shot_ = nullptr;
Point DialogOnScreen::origin_;

TEST_F(DialogOnScreen, TheWindowIsCentredOnTheScreen) {
  const int y = kScreenH / 2;
  int left = 0;
  while (left < kScreenW && shot_->pixel(left, y) == kDesktop) ++left;
  int right = kScreenW;
  while (right > 0 && shot_->pixel(right - 1, y) == kDesktop) --right;
  ASSERT_LT(left, right);
  EXPECT_LE(std::abs(left - (kScreenW - right)), 1);
  EXPECT_EQ(right - left, 181 + 8);  // the client area and the frame
  EXPECT_EQ(At(1, 1), kLightGrey);
}

TEST_F(DialogOnScreen, PictureAndPanelHaveSunkenFramesOnePixelOutside) {
  struct Child {
    const char* name;
    int x, y, w, h;  // pixels of the definition
  };
  for (const Child c : {Child{"Image1", 28, 16, 123, 91}, Child{"Shape1", 4, 4, 173, 177}}) {
    SCOPED_TRACE(c.name);
    const int x1 = c.x - 1, y1 = c.y - 1, x2 = c.x + c.w, y2 = c.y + c.h;
    EXPECT_EQ(At(x1, y1), kGrey);
    EXPECT_EQ(At(x2, y2), kWhite);
    EXPECT_EQ(At((x1 + x2) / 2, y1), kGrey);   // top
    EXPECT_EQ(At(x1, (y1 + y2) / 2), kGrey);   // left
    EXPECT_EQ(At((x1 + x2) / 2, y2), kWhite);  // bottom
    EXPECT_EQ(At(x2, (y1 + y2) / 2), kWhite);  // right
    EXPECT_EQ(At(x2, y1), kWhite);             // the right edge is drawn after the top
    EXPECT_EQ(At(x1, y2), kWhite);             // the bottom edge after the left
    // The child's own black outline lies just inside.
    EXPECT_EQ(At(c.x, c.y), kBlack);
    EXPECT_EQ(At(x2 - 1, y2 - 1), kBlack);
  }
}

TEST_F(DialogOnScreen, ButtonAndLabelHaveNoFrame) {
  // Command1 at 48, 188 (85 x 21), Label1 at 8, 124 (161 x 57).
  for (const Point p : {Point{47, 187}, Point{47, 198}, Point{133, 209}, Point{90, 209}, Point{7, 123}, Point{7, 150},
                        Point{169, 123}, Point{169, 150}})
    EXPECT_EQ(At(p.x, p.y), kLightGrey) << p.x << "," << p.y;
}

TEST_F(DialogOnScreen, ThePictureShowsAtItsNaturalSizeInsideItsBorder) {
  const platform::Picture pic = platform::SetupPicture();
  ASSERT_EQ(pic.width(), 121);
  ASSERT_EQ(pic.height(), 89);
  for (const Point p : {Point{0, 0}, Point{120, 0}, Point{0, 88}, Point{120, 88}, Point{60, 44}})
    EXPECT_EQ(At(29 + p.x, 17 + p.y), pic.image().pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(DialogOnScreen, TheTextLiesCentredInTheLabelOnSeveralLines) {
  // Every dark pixel inside the panel's outline below the picture's frame belongs to the text.
  int left = 1000, right = -1, top = 1000, bottom = -1, ink = 0;
  for (int y = 109; y < 180; ++y)
    for (int x = 5; x < 176; ++x)
      if (At(x, y) == kBlack) {
        ++ink;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GT(ink, 200);
  EXPECT_GE(left, 8);
  EXPECT_LE(right, 168);
  EXPECT_GE(top, 124);
  EXPECT_LE(bottom, 180);
  EXPECT_LE(std::abs((left - 8) - (168 - right)), 2);  // centred
  EXPECT_GT(bottom - top, 30);                         // broken into three lines or more
}

TEST_F(DialogOnScreen, TheFocusedButtonShowsADottedMarkAroundItsCaption) {
  // A row of the face in which black and grey alternate over ten pixels or more.
  bool dotted = false;
  for (int y = 190; y < 207 && !dotted; ++y) {
    for (int x = 52; x + 10 < 130 && !dotted; ++x) {
      bool alternate = true;
      for (int k = 0; k < 10 && alternate; ++k) alternate = At(x + k, y) == (k % 2 == 0 ? kBlack : kLightGrey);
      dotted = alternate;
    }
  }
  EXPECT_TRUE(dotted);
}

// Drawing over the dialog and painting it again, as uncovering it does, brings the frames back.
TEST(SetupDialog, APaintDrawsTheFramesAgain) {
  platform::HeadlessBackend backend(testing::Headless());
  platform::Trace trace;
  platform::Runtime rt(backend, {"/C"}, trace);
  SetupForm form(rt);
  form.Show();
  const auto frame_pixels = [&] {
    const Surface& c = form.client();
    return std::vector<Color>{c.pixel(27, 15), c.pixel(151, 107), c.pixel(3, 3), c.pixel(177, 181)};
  };
  const std::vector<Color> sunken{kGrey, kWhite, kGrey, kWhite};
  EXPECT_EQ(frame_pixels(), sunken);
  form.client().Fill(kDesktop);
  form.HandleInput({.kind = platform::InputEvent::Kind::Expose});
  EXPECT_EQ(frame_pixels(), sunken);
  EXPECT_EQ(form.client().pixel(1, 1), kLightGrey);
}

}  // namespace
}  // namespace fjv
