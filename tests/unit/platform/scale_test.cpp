// The zoom of the desktop display and the way from screen pixels back to the program's.
#include <gtest/gtest.h>

#include "platform/machine/Scale.h"

namespace fjv::platform {
namespace {

TEST(Scale, ZoomFollowsTheOptionOrTheDesktop) {
  struct Case {
    std::string option;
    Point screen;
    double desktop;
    int zoom;
  };
  const Case cases[] = {
      {"", {1024, 768}, 0, 1},      {"", {3840, 2160}, 0, 1},    {"", {3840, 2160}, 2.0, 2},
      {"", {2560, 1600}, 1.25, 1},  {"", {2560, 1600}, 1.5, 2},  {"", {2560, 1600}, 0.5, 1},
      {"3", {1024, 768}, 2.0, 3},   {"1", {3840, 2160}, 2.0, 1},
      // Fit: the largest whole factor with 641 x 481 inside the screen.
      {"fit", {1024, 768}, 0, 1},   {"fit", {1920, 1080}, 0, 2}, {"fit", {1282, 962}, 0, 2},
      {"fit", {1281, 962}, 0, 1},   {"fit", {1282, 961}, 0, 1},  {"fit", {3840, 2160}, 2.0, 4},
      {"fit", {640, 480}, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseZoom(c.option, c.screen, c.desktop), c.zoom)
        << "'" << c.option << "' on " << c.screen.x << "x" << c.screen.y << " at " << c.desktop;
}

TEST(Scale, FitTakesAnyFactorAndWholeOnesExactly) {
  struct Case {
    std::string option;
    Point screen;
    Point logical;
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
      {"fit", {1923, 1500}, {641, 499}, 3, false},
      {"fit", {2000, 962}, {999, 481}, 2, false},
      {"fit", {641, 481}, {641, 481}, 1, false},
      // Smaller than the show: as without fit.
      {"fit", {640, 480}, {640, 480}, 1, false},
      // Other options are whole factors only.
      {"2", {1920, 1080}, {959, 539}, 2, false},
      {"", {1920, 1080}, {959, 539}, 2, false},
  };
  for (const Case& c : cases) {
    const ShowScreen s = ChooseShowScreen(c.option, c.screen, c.option.empty() ? 2.0 : 0);
    EXPECT_EQ(s.logical, c.logical) << c.option << " on " << c.screen.x << "x" << c.screen.y;
    EXPECT_EQ(s.zoom, c.zoom) << c.option << " on " << c.screen.x << "x" << c.screen.y;
    EXPECT_EQ(s.smooth, c.smooth) << c.option << " on " << c.screen.x << "x" << c.screen.y;
  }
}

// Where the show's top-left corner lands on the monitor at a whole factor: the logical screen
// centred on the monitor, the show centred on it in whole logical pixels, as the show window
// centres its picture. In the middle, or half a device pixel short of it.
TEST(Scale, AShowAtAWholeFactorLiesInTheMiddleWhereverItCan) {
  struct Case {
    std::string option;
    Point screen;
    Point logical;
    Point lands;
  };
  const Case cases[] = {
      {"2", {1282, 962}, {641, 481}, {0, 0}},
      // A spare pixel cannot be split: it stays on the right, or below.
      {"2", {1283, 963}, {641, 481}, {0, 0}},
      {"2", {1284, 964}, {641, 481}, {1, 1}},
      {"2", {1285, 965}, {641, 481}, {1, 1}},
      {"2", {1600, 1200}, {799, 599}, {159, 119}},
      {"2", {1920, 1080}, {959, 539}, {319, 59}},
      {"3", {1925, 1445}, {641, 481}, {1, 1}},
      {"3", {1926, 1446}, {641, 481}, {1, 1}},
      {"3", {1929, 1449}, {643, 483}, {3, 3}},
      {"fit", {2000, 962}, {999, 481}, {359, 0}},
      {"fit", {1923, 1500}, {641, 499}, {0, 28}},
      // At 1 the half pixel short of the middle is a device pixel's half: nothing to take back.
      {"1", {1024, 768}, {1024, 768}, {191, 143}},
      {"1", {1920, 1080}, {1920, 1080}, {639, 299}},
      {"1", {642, 482}, {642, 482}, {0, 0}},
  };
  for (const Case& c : cases) {
    const ShowScreen s = ChooseShowScreen(c.option, c.screen, 0);
    ASSERT_FALSE(s.smooth);
    EXPECT_EQ(s.logical, c.logical) << c.option << " on " << c.screen.x << "x" << c.screen.y;
    const Point origin = FrameOrigin(c.screen, s.logical, s.zoom);
    const Point lands{origin.x + (s.logical.x - kShowSize.x) / 2 * s.zoom,
                      origin.y + (s.logical.y - kShowSize.y) / 2 * s.zoom};
    EXPECT_EQ(lands, c.lands) << c.option << " on " << c.screen.x << "x" << c.screen.y;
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
      {{1, 1}, {0, 0}},     {{2, 2}, {0, 0}},   {{3, 2}, {1, 0}},   {{1600, 1200}, {799, 599}},
      {{0, 0}, {-1, -1}},   {{1601, 1201}, {800, 600}},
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
