// The saver window's surface at any screen size: it holds the picture's area and no more, and
// what it lets go of shows as its black background, never as the pixels that were there.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::kBlack;
using platform::Rect;
using testing::PatternPicture;
using testing::Show;

TEST(FormSurface, HoldsOnlyThePictureAreaAtEveryScreenSize) {
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{3840, 2160}}) {
    Show s({.screen_width = w, .screen_height = h});
    auto& f = s.st.form1;
    ASSERT_EQ(f.client().width(), w);
    EXPECT_TRUE(f.client().stored().empty()) << w << ": black needs no pixels of ours";

    f.Picture2.SetPicture(PatternPicture(641, 481, 2));
    f.Picture1.SetVisible(true);
    const Rect p1 = f.Picture1.PixelRect();
    platform::BitBlt(f.Picture1.hDC(), 0, 0, 641, 481, f.Picture2.hDC(), 0, 0, s.st.RasterOp);
    s.rt.DoEvents();
    EXPECT_EQ(f.client().stored(), p1) << w;
    EXPECT_TRUE(s.Picture1OnScreen() == f.Picture2.GetPicture().image()) << w;
    const Rect c = f.ClientRect();
    EXPECT_EQ(s.backend.screen().pixel(c.x + p1.right() - 1, c.y + p1.bottom() - 1),
              f.Picture2.GetPicture().image().pixel(640, 480))
        << w;
    EXPECT_EQ(s.backend.screen().pixel(c.x + p1.right(), c.y + p1.y), kBlack) << w;
  }
}

TEST(FormSurface, KeepsItsPixelsWhenTheBoxShowsAnotherPicture) {
  Show s;
  auto& f = s.st.form1;
  f.Picture1.SetVisible(true);
  f.Picture2.SetPicture(PatternPicture(641, 481, 2));
  platform::BitBlt(f.Picture1.hDC(), 0, 0, 641, 481, f.Picture2.hDC(), 0, 0, s.st.RasterOp);
  s.rt.DoEvents();
  const Rect p1 = f.Picture1.PixelRect();
  const platform::Surface& client = f.client();
  ASSERT_EQ(client.stored(), p1);
  const platform::Color* pixels = client.at(p1.x, p1.y);

  // A picture over the whole box: repainting it writes over the pixels the form has, rather
  // than letting them go first and taking new memory for the same part.
  const platform::Picture next = PatternPicture(641, 481, 3);
  f.Picture1.SetPicture(next);
  s.rt.DoEvents();
  EXPECT_EQ(client.stored(), p1);
  EXPECT_EQ(client.at(p1.x, p1.y), pixels);
  EXPECT_TRUE(s.Picture1OnScreen() == next.image());

  // A smaller one: the rest of the box is its background, in the same memory.
  f.Picture1.SetPicture(PatternPicture(300, 200, 4));
  s.rt.DoEvents();
  EXPECT_EQ(client.at(p1.x, p1.y), pixels);
  EXPECT_EQ(client.pixel(p1.x + 400, p1.y + 300), f.Picture1.BackColor());
  EXPECT_EQ(client.pixel(p1.x + 299, p1.y + 199), PatternPicture(300, 200, 4).image().pixel(299, 199));
}

TEST(FormSurface, WhatItLetsGoOfShowsBlack) {
  Show s;
  auto& f = s.st.form1;
  f.Picture1.SetVisible(true);
  f.Picture1.SetPicture(PatternPicture(641, 481, 1));
  s.rt.DoEvents();
  const Rect p1 = f.Picture1.PixelRect();
  ASSERT_NE(s.backend.screen().pixel(p1.x + 5, p1.y + 5), kBlack);

  // Hidden, the box leaves its part of the form to the form's background.
  f.Picture1.SetVisible(false);
  f.RepaintAll();
  s.rt.DoEvents();
  EXPECT_TRUE(f.client().stored().empty());
  for (const auto& [x, y] : {std::pair{p1.x + 5, p1.y + 5}, std::pair{p1.right() - 1, p1.bottom() - 1}})
    EXPECT_EQ(s.backend.screen().pixel(x, y), kBlack);
}

}  // namespace
}  // namespace fjv
