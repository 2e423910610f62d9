// The zoom of the desktop display and the way from screen pixels back to the program's.
#include "platform/machine/Scale.h"

#include <gtest/gtest.h>

namespace fjv::platform {
namespace {

TEST(Scale, ZoomFollowsTheOptionOrTheDesktop) {
  struct Case {
    std::string option;
    Size screen;
    double desktop;
    int zoom;
  };
  const Case cases[] = {
      {"", {1024, 768}, 0, 1},
      {"", {3840, 2160}, 0, 1},
      {"", {3840, 2160}, 2.0, 2},
      {"", {2560, 1600}, 1.25, 1},
      {"", {2560, 1600}, 1.5, 2},
      {"", {2560, 1600}, 0.5, 1},
      {"3", {1024, 768}, 2.0, 3},
      {"1", {3840, 2160}, 2.0, 1},
      // Fit: the largest whole factor with 641 x 481 inside the screen.
      {"fit", {1024, 768}, 0, 1},
      {"fit", {1920, 1080}, 0, 2},
      {"fit", {1282, 962}, 0, 2},
      {"fit", {1281, 962}, 0, 1},
      {"fit", {1282, 961}, 0, 1},
      {"fit", {3840, 2160}, 2.0, 4},
      {"fit", {640, 480}, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseZoom(c.option, c.screen, c.desktop), c.zoom)
        << "'" << c.option << "' on " << c.screen.w << "x" << c.screen.h << " at " << c.desktop;
}

TEST(Scale, FitTakesAnyFactorAndWholeOnesExactly) {
  struct Case {
    std::string option;
    Size screen;
    Size logical;
    int zoom;
    bool smooth;
  };
  const Case cases[] = {
      // Wider than the show: 481 logical rows over the whole height, the width of the same shape.
      {"fit", {1920, 1080}, {855, 481}, 2, true},
      {"fit", {1366, 768}, {856, 481}, 1, true},
      {"fit", {2560, 1440}, {855, 481}, 2, true},
      {"fit", {1600, 1200}, {641, 481}, 2, true},
      // Taller than the show: 641 logical columns over the whole width.
      {"fit", {1280, 1024}, {641, 513}, 1, true},
      // A whole factor keeps the exact blocks.
      {"fit", {1282, 962}, {641, 481}, 2, false},
      {"fit", {1923, 1500}, {641, 500}, 3, false},
      {"fit", {2000, 962}, {1000, 481}, 2, false},
      {"fit", {641, 481}, {641, 481}, 1, false},
      // Smaller than the show: as without fit.
      {"fit", {640, 480}, {640, 480}, 1, false},
      // Other options are whole factors only.
      {"2", {1920, 1080}, {960, 540}, 2, false},
      {"", {1920, 1080}, {960, 540}, 2, false},
  };
  for (const Case& c : cases) {
    const ShowScreen s = ChooseShowScreen(c.option, c.screen, c.option.empty() ? 2.0 : 0);
    EXPECT_EQ(s.logical, c.logical) << c.option << " on " << c.screen.w << "x" << c.screen.h;
    EXPECT_EQ(s.zoom, c.zoom) << c.option << " on " << c.screen.w << "x" << c.screen.h;
    EXPECT_EQ(s.smooth, c.smooth) << c.option << " on " << c.screen.w << "x" << c.screen.h;
  }
}

TEST(Scale, DesktopFactorFromXResourcesAndGdkScale) {
  EXPECT_DOUBLE_EQ(XftScale("Xft.dpi:\t192\n"), 2.0);
  EXPECT_DOUBLE_EQ(XftScale("Xft.antialias:\t1\nXft.dpi: 144\nXft.hinting:\t1\n"), 1.5);
  EXPECT_DOUBLE_EQ(XftScale("Xft.dpi:\t96"), 1.0);
  EXPECT_EQ(XftScale(""), 0);
  EXPECT_EQ(XftScale("Xft.antialias:\t1\n"), 0);
  EXPECT_EQ(XftScale("Xft.dpi:\tlarge\n"), 0);
  EXPECT_EQ(XftScale("*Xft.dpi.extra: 192\n"), 0);

  EXPECT_EQ(GdkScale("2"), 2);
  EXPECT_EQ(GdkScale("1"), 1);
  EXPECT_EQ(GdkScale(nullptr), 0);
  EXPECT_EQ(GdkScale(""), 0);
  EXPECT_EQ(GdkScale("1.5"), 0);
  EXPECT_EQ(GdkScale("0"), 0);
}

TEST(Scale, FrameIsCentredAndThePointerMapsBack) {
  // 800 x 600 logical pixels at zoom 2 on a screen two pixels wider and taller.
  const Point origin = FrameOrigin({1602, 1202}, {800, 600}, 2);
  EXPECT_EQ(origin, (Point{1, 1}));
  struct Case {
    Point at, client;
  };
  const Case cases[] = {
      {{1, 1}, {0, 0}},           {{2, 2}, {0, 0}},   {{3, 2}, {1, 0}},
      {{1600, 1200}, {799, 599}}, {{0, 0}, {-1, -1}}, {{1601, 1201}, {800, 600}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowToFrame(c.at, origin, 2), c.client) << c.at.x << "," << c.at.y;

  // A frame larger than the window starts left of and above it.
  EXPECT_EQ(FrameOrigin({1024, 768}, {641, 481}, 2), (Point{-129, -97}));
  EXPECT_EQ(WindowToFrame({0, 0}, {-129, -97}, 2), (Point{64, 48}));
  // Zoom 1, same size: the identity.
  EXPECT_EQ(FrameOrigin({1024, 768}, {1024, 768}, 1), (Point{0, 0}));
  EXPECT_EQ(WindowToFrame({517, 3}, {0, 0}, 1), (Point{517, 3}));
}

TEST(Scale, DisplayNamesDropTheScreenNumber) {
  EXPECT_EQ(X11DisplayName(":0"), ":0");
  EXPECT_EQ(X11DisplayName(":0.0"), ":0");
  EXPECT_EQ(X11DisplayName(":1.1"), ":1");
  EXPECT_EQ(X11DisplayName("localhost:10.0"), "localhost:10");
  EXPECT_EQ(X11DisplayName("host.example.org:2"), "host.example.org:2");
  EXPECT_EQ(X11DisplayName(""), "");
}

}  // namespace
}  // namespace fjv::platform
