// The show in a screen-saver host's window: which window, what screen the show sees in it, and
// where its frame lands when the window is too small or changes size.
#include <gtest/gtest.h>

#include "platform/machine/Scale.h"
#include "app/Launcher.h"

namespace fjv {
namespace {

using platform::Point;
using platform::Rect;
using platform::Size;

TEST(HostScreen, SmallWindowsGetTheShowWidenedToTheirShape) {
  struct Case {
    std::string zoom;
    Size window;
    double desktop;
    Size logical;
    int z;
  };
  const Case cases[] = {
      // 481 rows at 4:3 need 641.33 columns: one more than the show's 641.
      {"", {320, 240}, 0, {642, 481}, 1},
      {"", {400, 200}, 0, {962, 481}, 1},
      {"", {200, 400}, 0, {641, 1282}, 1},
      // One row short is already too small: 481 rows at 641:480.
      {"", {641, 480}, 0, {643, 481}, 1},
      // A zoom asked for cannot make a preview larger.
      {"2", {300, 200}, 2.0, {722, 481}, 1},
      // Windows that hold the show follow the full-screen rules.
      {"", {641, 481}, 0, {641, 481}, 1},
      {"", {1024, 768}, 0, {1024, 768}, 1},
      {"", {3840, 2160}, 2.0, {1920, 1080}, 2},
      {"fit", {1920, 1080}, 0, {960, 540}, 2},
      {"3", {1024, 768}, 0, {341, 256}, 3},
  };
  for (const Case& c : cases) {
    const auto s = platform::ChooseHostScreen(c.zoom, c.window, c.desktop);
    EXPECT_EQ(s.logical, c.logical) << c.window.w << "x" << c.window.h << " zoom '" << c.zoom << "'";
    EXPECT_EQ(s.zoom, c.z) << c.window.w << "x" << c.window.h << " zoom '" << c.zoom << "'";
  }
}

TEST(HostScreen, FrameIsScaledToFitOnlyWhereAllowedAndNeeded) {
  struct Case {
    Size window, frame;
    int zoom;
    bool fit;
    Rect area;
    bool scaled;
  };
  const Case cases[] = {
      // 481 rows of 642:481 in 320 columns: 239.75, so the whole window.
      {{320, 240}, {642, 481}, 1, true, {0, 0, 320, 240}, true},
      // 200 rows high: 642 * 200 / 481 = 266.9 columns, centred.
      {{400, 200}, {642, 481}, 1, true, {66, 0, 267, 200}, true},
      {{200, 400}, {642, 481}, 1, true, {0, 125, 200, 150}, true},
      // Room enough: pixel for pixel, centred.
      {{800, 600}, {642, 481}, 1, true, {79, 59, 642, 481}, false},
      {{1602, 1202}, {800, 600}, 2, true, {1, 1, 1600, 1200}, false},
      // Too small at the zoom: fitted, though larger than the frame itself.
      {{1000, 700}, {641, 481}, 2, true, {33, 0, 933, 700}, true},
      // Our own windows are never scaled: the frame hangs over the edges.
      {{320, 240}, {642, 481}, 1, false, {-161, -120, 642, 481}, false},
  };
  for (const Case& c : cases) {
    const auto p = platform::PlaceFrame(c.window, c.frame, c.zoom, c.fit);
    EXPECT_EQ(p.area, c.area) << c.window.w << "x" << c.window.h;
    EXPECT_EQ(p.scaled, c.scaled) << c.window.w << "x" << c.window.h;
  }
}

TEST(HostScreen, PointerMapsBackThroughAScaledFrame) {
  const platform::FramePlacement placed{{66, 0, 267, 200}, true};
  const Size frame{642, 481};
  EXPECT_EQ(platform::WindowToFrame({66, 0}, placed, frame, 1), (Point{0, 0}));
  EXPECT_EQ(platform::WindowToFrame({332, 199}, placed, frame, 1), (Point{639, 478}));
  EXPECT_EQ(platform::WindowToFrame({65, 0}, placed, frame, 1), (Point{-3, 0}));
}

TEST(HostWindow, WindowIdsAreDecimalOrHex) {
  struct Case {
    std::string text;
    std::optional<unsigned long> id;
  };
  const Case cases[] = {
      {"0x1a00003", 0x1a00003},
      {"0X1F", 31},
      {"12345", 12345},
      {"010", 10},  // decimal, not octal
      {"4294967295", 4294967295ul},
      {"0xffffffff", 0xfffffffful},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"abc", std::nullopt},
      {"12ab", std::nullopt},
      {"0", std::nullopt},
      {"0x0", std::nullopt},
      {"-5", std::nullopt},
      {" 12", std::nullopt},
      {"0x100000000", std::nullopt},
      {"4294967296", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindowId(c.text), c.id) << "'" << c.text << "'";
}

TEST(HostWindow, HostModeComesFromTheOptionsOrTheHostsVariable) {
  struct Case {
    std::vector<std::string> args;
    const char* env;
    bool host;
    unsigned long window;
    std::string command_line;
  };
  const Case cases[] = {
      {{"--root"}, nullptr, true, 0, "/S"},
      {{"--root"}, "0x400001", true, 0x400001, "/S"},
      {{"--window-id", "0x2c00007"}, "0x400001", true, 0x2c00007, "/S"},
      {{"--root", "--window-id", "77"}, nullptr, true, 77, "/S"},
      {{}, "0x400001", true, 0x400001, "/S"},
      {{"/s"}, "4194305", true, 4194305, "/S"},
      {{"--zoom", "2"}, "0x400001", true, 0x400001, "/S"},
      // The setup dialog is a window of its own, whatever the environment says.
      {{"/C"}, "0x400001", false, 0, "/C"},
      {{"/S"}, "", false, 0, "/S"},
      {{}, nullptr, false, 0, ""},
      {{"--headless", "/S"}, "0x400001", false, 0, "/S"},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseArgs(c.args);
    ASSERT_EQ(parsed.error, "") << testing::PrintToString(c.args);
    const Resolution r = ResolveLaunch(parsed.options, c.env, false);
    EXPECT_EQ(r.error, "") << testing::PrintToString(c.args);
    EXPECT_EQ(r.launch.host, c.host) << testing::PrintToString(c.args);
    EXPECT_EQ(r.launch.host_window, c.window) << testing::PrintToString(c.args);
    EXPECT_EQ(r.launch.command_line, c.command_line) << testing::PrintToString(c.args);
    // The options themselves stay as they were given.
    EXPECT_EQ(r.launch.options.command_line, parsed.options.command_line) << testing::PrintToString(c.args);
  }
}

TEST(HostWindow, ContradictionsAreRefused) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--headless", "--root"},
                                             {"--headless", "--window-id", "0x400001"},
                                             {"--window-id", "nope"},
                                             {"--window-id"},
                                             {"--window-id", "0"}}) {
    EXPECT_NE(ParseArgs(args).error, "") << testing::PrintToString(args);
  }
  const ParseResult setup = ParseArgs({"--root", "/c"});
  ASSERT_EQ(setup.error, "");
  EXPECT_NE(ResolveLaunch(setup.options, nullptr, false).error, "");
  const ParseResult junk = ParseArgs({});
  EXPECT_NE(ResolveLaunch(junk.options, "window", false).error, "");
}

}  // namespace
}  // namespace fjv
