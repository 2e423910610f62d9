// Any scene on its own, and the screen recorded as frames.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pictures/Png.h"
#include "app/Launcher.h"
#include "app/ScenePreview.h"
#include "scenes/Catalogue.h"

#include "support/Harness.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;
using testing::RunHeadless;
using testing::RunResult;

RunResult Preview(const std::vector<std::string>& names, std::int16_t hold, platform::HeadlessOptions options = {}) {
  ScenePreview p;
  p.hold = hold;
  for (const auto& n : names) {
    p.scenes.push_back(scenes::FindScene(n));
    if (!p.scenes.back()) throw std::runtime_error("no scene " + n);
  }
  return RunHeadless("", std::move(options), testing::BinDir(), [p](platform::Runtime& rt) { PreviewScenes(rt, p); });
}

int LaunchWith(std::vector<std::string> args, std::string* out, std::string* err) {
  args.insert(args.begin(), "fjordvue");
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = Launch(static_cast<int>(argv.size()), argv.data(), testing::TestMachine()).status;
  *out = ::testing::internal::GetCapturedStdout();
  *err = ::testing::internal::GetCapturedStderr();
  return status;
}

TEST(ScenePreview, SpiralInThenOutCopiesTheRingsInOrderThenBlackThenEnds) {
  const RunResult r = Preview({"SceneIn38", "SceneOut38"}, 2);
  EXPECT_EQ(r.status, 0);
  // Five columns and rows: tiles of 129 x 97 (641 / 5 + 0.9 and 481 / 5 + 0.9, integer part),
  // ring by ring from the outside, each from the middle of its top edge anticlockwise.
  const int order[][2] = {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2},
                          {4, 3}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {0, 3}, {1, 2}, {1, 1},
                          {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {2, 2}};
  const auto copies = r.Named("bitblt");
  ASSERT_EQ(copies.size(), 50u);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const auto& [row, col] = order[i % 25];
    EXPECT_EQ(copies[i].str("dst"), "Picture1");
    EXPECT_EQ(copies[i].str("src"), "Picture2");
    EXPECT_EQ(copies[i].num("x"), col * 129) << i;
    EXPECT_EQ(copies[i].num("y"), row * 97) << i;
    EXPECT_EQ(copies[i].num("w"), 129);
    EXPECT_EQ(copies[i].num("h"), 97);
  }
  // The second 25 copy a black buffer: the out-scene cleared Picture2 before its first copy.
  std::vector<std::string> between;  // the loads between the 25th and the 26th copy
  int seen = 0;
  for (const auto& e : r.events) {
    if (e.ev == "bitblt") ++seen;
    if (e.ev == "load" && seen == 25) between.push_back(e.str("path"));
  }
  EXPECT_EQ(between, std::vector<std::string>{""});
  // 25 tiles of 20 ms and a 2-second hold each, then the end.
  EXPECT_EQ(r.events.back().ev, "end");
  EXPECT_EQ(r.events.back().t, 2 * (25 * 20 + 2000));
}

TEST(ScenePreview, InScenesTakeThePicturesInTurn) {
  const RunResult r = Preview(
      {"SceneIn01", "SceneOut01", "SceneAlt28", "SceneIn10", "SceneIn44", "SceneIn56", "SceneIn53"}, 1);
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> files;
  for (const auto& e : r.Named("load"))
    if (!e.str("path").empty()) files.push_back(fs::path(e.str("path")).filename().string());
  const std::vector<std::string> want = {"01cs01.bmp", "01cs02.bmp", "01cs03.bmp",
                                         "01cs04.bmp", "01cs05.bmp", "01cs01.bmp"};
  ASSERT_EQ(files.size(), want.size() + 0);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NE(files[i].find(want[i]), std::string::npos) << i;
}

TEST(ScenePreview, EveryNameOfTheCatalogueRuns) {
  for (const scenes::Scene& s : scenes::AllScenes()) {
    const RunResult r = Preview({s.name}, 1);
    EXPECT_EQ(r.status, 0) << s.name;
    const auto entered = r.Scenes();
    ASSERT_FALSE(entered.empty()) << s.name;
    EXPECT_EQ(entered.front(), s.name);
    EXPECT_TRUE(r.Named("msgbox").empty()) << s.name;
  }
}

TEST(ScenePreview, AKeyEndsItEarly) {
  const RunResult r = Preview({"SceneIn06", "SceneOut06"}, 30, {.events = testing::Script("3000 key 65")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events.back().t, 3000);
  EXPECT_EQ(r.cursor_count_at_end, 0);
}

TEST(ScenePreview, UnknownNamesAreRefusedWithTheNearOnes) {
  const auto near = NearSceneNames("ScneIn38");
  ASSERT_FALSE(near.empty());
  EXPECT_EQ(near.front(), "SceneIn38");
  std::string out, err;
  EXPECT_EQ(LaunchWith({"--headless", "--scene", "SceneIn38", "--scene", "SceneOut61"}, &out, &err), 2);
  EXPECT_NE(err.find("SceneOut61"), std::string::npos);
  EXPECT_NE(err.find("SceneOut51"), std::string::npos) << err;
  EXPECT_TRUE(NearSceneNames("completely different").empty());
}

TEST(ScenePreview, ListShowsEveryNameWithADescription) {
  std::string out, err;
  ASSERT_EQ(LaunchWith({"--list-scenes"}, &out, &err), 0);
  std::istringstream lines(out);
  std::string line;
  std::size_t n = 0;
  for (const scenes::Scene& s : scenes::AllScenes()) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.rfind(s.name + "  ", 0), 0u) << line;
    EXPECT_GT(line.size(), s.name.size() + 10) << line;
    ++n;
  }
  EXPECT_EQ(n, 180u);
  EXPECT_FALSE(std::getline(lines, line));
}

TEST(Recording, TheFirstCycleGivesOneFrameForEveryTwentyFifthOfASecond) {
  // The cycle from the blank start to the next slide: 2 s of black; the slide, 41 x 5 ms; the
  // random tiles, 49 x 20 ms; the column wipe, 2 x 34 x 5 ms; 9 black tiles of 20 ms; the
  // corner, 50 x 10 ms; the alternate tiles, 49 x 20 ms; 9 black tiles; five holds of 30 s and
  // two of 1 s.
  const long long cycle = 2000 + 41 * 5 + 49 * 20 + 2 * 34 * 5 + 9 * 20 + 50 * 10 + 49 * 20 + 9 * 20 + 5 * 30000 +
                          2 * 1000;
  const std::string dir = testing::TempDir("record");
  const RunResult r = RunHeadless("/S", {.until = cycle + 1, .record_dir = dir, .record_fps = 25});
  EXPECT_EQ(r.Scenes().back(), "SceneIn56");
  EXPECT_EQ(r.Named("scene").back().t, cycle);
  std::size_t frames = 0;
  for (const auto& f : fs::directory_iterator(dir)) frames += f.path().extension() == ".png";
  EXPECT_EQ(frames, static_cast<std::size_t>((cycle + 1) / 40 + 1));
  EXPECT_TRUE(fs::exists(dir + "/frame000000.png"));
}

TEST(Recording, AFrameHalfWayThroughTheSlideShowsItHalfWay) {
  const std::string dir = testing::TempDir("record");
  const RunResult r = Preview({"SceneIn56"}, 1, {.record_dir = dir, .record_fps = 200});
  ASSERT_EQ(r.status, 0);
  // Frame 20 comes at 100 ms: the slide's counter has gone 641, 625, ... 321, so the picture's
  // left edge lies 321 pixels right of its place, with black where it has not reached.
  const platform::Surface frame = platform::ReadPng(dir + "/frame000020.png");
  ASSERT_EQ(frame.width(), 1024);
  const platform::Picture pic = platform::LoadPictureFile(testing::BinDir() + "/01cs01.bmp");
  const int left = (1024 - 641) / 2, top = (768 - 481) / 2;
  for (int y = 0; y < 481; y += 37) {
    EXPECT_EQ(frame.pixel(left + 320, top + y), platform::kBlack) << y;
    for (int x = 0; x < 320; x += 29)
      EXPECT_EQ(frame.pixel(left + 321 + x, top + y), pic.image().pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace fjv
