// The three-dimensional frames: the style from the first character of each child's tag, the
// frame one pixel outside the child, the later line owning the corner, and the line width.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/Controls.h"
#include "platform/runtime/Runtime.h"
#include "setup/Draw3DBorders.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Color;
using platform::kBlack;
using platform::kGrey;
using platform::kWhite;

constexpr Color kBack = platform::Rgb(192, 192, 192);

// A dialog whose paint handler draws the frames; its children draw nothing themselves.
class FramedForm : public platform::Form {
 public:
  explicit FramedForm(platform::Runtime& rt)
      : platform::Form(rt, "FramedForm", {.caption = "t", .back_color = kBack, .width = 6000, .height = 4000}) {}
  void Form_Paint() override {
    ++paints;
    Draw3DBorders(*this);
  }
  int paints = 0;
};

struct Case {
  const char* tag;
  // top, left, bottom and right edges, then the corners: top-left, top-right, bottom-left,
  // bottom-right.
  Color top, left, bottom, right, tl, tr, bl, br;
};

class Borders : public ::testing::Test {
 protected:
  Borders() : backend(testing::Headless()), rt(backend, {"/C"}, trace), form(rt) {}
  platform::HeadlessBackend backend;
  platform::Trace trace;
  platform::Runtime rt;
  FramedForm form;
};

TEST_F(Borders, TheFirstCharacterOfTheTagChoosesTheStyle) {
  const Case cases[] = {
      {".", kGrey, kGrey, kWhite, kWhite, kGrey, kWhite, kWhite, kWhite},
      {".and more", kGrey, kGrey, kWhite, kWhite, kGrey, kWhite, kWhite, kWhite},
      {",", kWhite, kWhite, kBlack, kBlack, kWhite, kBlack, kBlack, kBlack},
      {"-", kBack, kBack, kWhite, kWhite, kBack, kWhite, kWhite, kWhite},
      {"", kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack},
      {"x.", kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack},
      {" ,", kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack},
  };
  // One child per case, 40 x 20 pixels, side by side; images without picture or border.
  std::vector<std::unique_ptr<platform::Image>> children;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const double left = (10 + 50 * static_cast<double>(i)) * 15;
    children.push_back(std::make_unique<platform::Image>(
        form, "Child" + std::to_string(i), platform::Geometry{left, 150, 600, 300}, platform::Picture(), false));
    children.back()->Tag = cases[i].tag;
  }
  form.Show();
  const platform::Surface& s = form.client();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string("tag \"") + c.tag + "\"");
    const int x1 = 10 + 50 * static_cast<int>(i) - 1, y1 = 9, x2 = x1 + 41, y2 = 30;
    EXPECT_EQ(s.pixel(x1 + 20, y1), c.top);
    EXPECT_EQ(s.pixel(x1, y1 + 10), c.left);
    EXPECT_EQ(s.pixel(x1 + 20, y2), c.bottom);
    EXPECT_EQ(s.pixel(x2, y1 + 10), c.right);
    EXPECT_EQ(s.pixel(x1, y1), c.tl);
    EXPECT_EQ(s.pixel(x2, y1), c.tr);
    EXPECT_EQ(s.pixel(x1, y2), c.bl);
    EXPECT_EQ(s.pixel(x2, y2), c.br);
    // One pixel wide: nothing inside the child, nothing a further pixel out.
    EXPECT_EQ(s.pixel(x1 + 1, y1 + 1), kBack);
    EXPECT_EQ(s.pixel(x2 - 1, y2 - 1), kBack);
    EXPECT_EQ(s.pixel(x1 - 1, y1 + 10), kBack);
    EXPECT_EQ(s.pixel(x2 + 1, y1 + 10), kBack);
    EXPECT_EQ(s.pixel(x1 + 20, y2 + 1), kBack);
  }
}

TEST_F(Borders, LinesAreOnePixelWideWhateverTheFormsLineWidthAndItIsRestored) {
  platform::Image child(form, "Child", {150, 150, 600, 300}, platform::Picture(), false);
  // GCC 12 at -O3 reports that assigning a one-character literal to a std::string overlaps
  // source and destination (GCC bug 105329, a false report): off for this line only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  child.Tag = ".";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  form.DrawWidth = 3;
  form.Show();
  ASSERT_GE(form.paints, 1);
  EXPECT_EQ(form.DrawWidth, 3);
  const platform::Surface& s = form.client();
  EXPECT_EQ(s.pixel(20, 9), kGrey);
  EXPECT_EQ(s.pixel(20, 10), kBack);  // the child's top row
  EXPECT_EQ(s.pixel(10, 10), kBack);  // the child's left column
  EXPECT_EQ(s.pixel(50, 20), kWhite);
  EXPECT_EQ(s.pixel(51, 20), kBack);
}

TEST_F(Borders, AChildWithoutAPlaceFailsOnlyWhenItsTagAsksForAFrame) {
  platform::Timer timer(form, "Timer1", {});
  form.Show();
  EXPECT_NO_THROW(Draw3DBorders(form));
  // GCC 12 at -O3 reports that assigning a one-character literal to a std::string overlaps
  // source and destination (GCC bug 105329, a false report): off for this line only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  timer.Tag = ".";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  form.DrawWidth = 2;
  EXPECT_THROW(Draw3DBorders(form), platform::RuntimeError);
  EXPECT_EQ(form.DrawWidth, 2);
}

}  // namespace
}  // namespace fjv
