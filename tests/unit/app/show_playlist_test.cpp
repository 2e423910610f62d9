// The show: the playlist's scenes in order and on time, what the viewer sees, and how missing,
// removed and replaced picture files stop or change it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/machine/DosPath.h"
#include "platform/pictures/Picture.h"
#include "app/Main.h"
#include "app/ShowStart.h"
#include "saver/ProgramState.h"

#include "support/Harness.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;
using platform::Surface;
using testing::BinDir;
using testing::RunHeadless;
using testing::RunResult;
using testing::TempDir;

// One playlist step: the scenes it enters and how long it lasts, from the transitions' tick
// counts and the holds.
struct Step {
  std::vector<std::string> scenes;
  long long ms;
};
const std::vector<Step> kCycle = {
    {{"SceneIn56"}, 41 * 5 + 30000},                    // slide: counter 641, 625, ... 1, 5 ms a frame
    {{"SceneAlt28", "SceneIn28"}, 49 * 20 + 30000},     // 7 x 7 tiles, 20 ms each
    {{"SceneAlt23", "SceneIn23"}, 2 * 34 * 5 + 30000},  // two passes of 34 ticks of 5 ms
    {{"SceneOut44"}, 9 * 20 + 1000},                    // 3 x 3 tiles
    {{"SceneIn10"}, 50 * 10 + 30000},                   // 50 steps of 10 ms
    {{"SceneAlt34", "SceneIn34"}, 49 * 20 + 30000},
    {{"SceneOut26"}, 9 * 20 + 1000},
};
constexpr long long kBlankStart = 2000;

long long CycleMs() {
  long long sum = 0;
  for (const Step& s : kCycle) sum += s.ms;
  return sum;
}
// When step `index` (0-based) of cycle `cycle` (0-based) starts.
long long StepStart(int cycle, std::size_t index) {
  long long t = kBlankStart + cycle * CycleMs();
  for (std::size_t i = 0; i < index; ++i) t += kCycle[i].ms;
  return t;
}

const RunResult& ThreeCycles() {
  static const RunResult r = RunHeadless("/S", {.until = StepStart(3, 0) + 1});
  return r;
}

Surface Bitmap(int n) { return platform::LoadPictureFile(BinDir() + "/01cs0" + std::to_string(n) + ".bmp").image(); }

// Picture1 lies centred on the 1024 x 768 screen.
constexpr int kLeft = (1024 - 641) / 2, kTop = (768 - 481) / 2;

TEST(ShowPlaylist, ScenesComeInOrderAndOnTime) {
  std::vector<std::pair<std::string, long long>> expected = {{"SceneOut01", 0}};
  for (int cycle = 0; cycle < 3; ++cycle)
    for (std::size_t i = 0; i < kCycle.size(); ++i)
      for (const std::string& name : kCycle[i].scenes) expected.emplace_back(name, StepStart(cycle, i));
  expected.emplace_back("SceneIn56", StepStart(3, 0));

  std::vector<std::pair<std::string, long long>> seen;
  for (const auto& e : ThreeCycles().Named("scene")) seen.emplace_back(e.str("name"), e.t);
  EXPECT_EQ(seen, expected);
}

TEST(ShowPlaylist, CyclesRepeatExactlyButForTheRandomTileOrders) {
  // Each cycle's events, timed from its own start; the copies of the two random scenes are set
  // apart, since only their order may change.
  struct Cycle {
    std::vector<std::string> events;
    std::vector<std::vector<std::pair<long long, long long>>> random_orders;
  };
  std::vector<Cycle> cycles;
  long long start = 0;
  bool random = false;
  for (const auto& e : ThreeCycles().events) {
    if (e.ev == "scene") {
      const std::string name = e.str("name");
      if (name == "SceneIn56") {
        cycles.emplace_back();
        start = e.t;
      }
      random = name == "SceneIn28" || name == "SceneOut26";
      if (random && !cycles.empty()) cycles.back().random_orders.emplace_back();
    }
    if (cycles.empty() || e.ev == "end") continue;
    // How the window is sent a random order's copies depends on that order.
    if (random && e.ev == "present") continue;
    platform::TraceEvent rel = e;
    rel.t -= start;
    if (random && e.ev == "bitblt") {
      cycles.back().random_orders.back().emplace_back(e.num("x"), e.num("y"));
      std::erase_if(rel.fields, [](const platform::TraceField& f) {
        return f.first == "x" || f.first == "y" || f.first == "sx" || f.first == "sy";
      });
    }
    cycles.back().events.push_back(rel.ToJson());
  }
  ASSERT_EQ(cycles.size(), 4u);  // three whole cycles and the start of a fourth
  for (int c = 1; c < 3; ++c) {
    EXPECT_EQ(cycles[c].events, cycles[0].events) << "cycle " << c + 1;
    ASSERT_EQ(cycles[c].random_orders.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      auto a = cycles[0].random_orders[k], b = cycles[c].random_orders[k];
      // The random generator goes on from cycle to cycle: a new order of the same tiles.
      EXPECT_NE(a, b) << "cycle " << c + 1 << ", random scene " << k + 1;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b) << "cycle " << c + 1 << ", random scene " << k + 1;
    }
  }
}

TEST(ShowPlaylist, WhatTheViewerSees) {
  const Surface p[6] = {{}, Bitmap(1), Bitmap(2), Bitmap(3), Bitmap(4), Bitmap(5)};
  const platform::Rect box{kLeft, kTop, 641, 481};
  // A black screen with `pic` drawn at `dx` pixels right of Picture1's place, clipped to `clip`.
  const auto screen = [&](const std::vector<std::tuple<int, int, platform::Rect>>& layers) {
    Surface s(1024, 768, platform::kBlack);
    for (const auto& [pic, dx, clip] : layers) s.Draw(p[pic], {kLeft + dx, kTop}, clip);
    return s;
  };
  struct Case {
    const char* what;
    long long at;
    Surface expected;
  };
  const Case cases[] = {
      {"the blank start", 1000, screen({})},
      // Frame 21 of the slide, counter 641 - 20 x 16: the picture comes in over black.
      {"picture 1 sliding in", StepStart(0, 0) + 20 * 5 + 2, screen({{1, 321, box}})},
      {"picture 1 held, centred", StepStart(0, 0) + 41 * 5 + 1000, screen({{1, 0, box}})},
      {"picture 2 held", StepStart(0, 1) + 49 * 20 + 1000, screen({{2, 0, box}})},
      // Ten ticks into the first pass: the left column comes up from the bottom, the right one
      // down from the top, 15 pixel rows a tick.
      {"picture 3 being wiped in", StepStart(0, 2) + 10 * 5 + 2,
       screen({{2, 0, box}, {3, 0, {kLeft, kTop + 481 - 150, 160, 150}}, {3, 0, {kLeft + 480, kTop, 160, 150}}})},
      // The four columns cover pixel columns 0 to 639; the last one still shows picture 2.
      {"picture 3 during the wipe's hold", StepStart(0, 2) + 2 * 34 * 5 + 1000,
       screen({{2, 0, box}, {3, 0, {kLeft, kTop, 640, 481}}})},
      {"black after the row-by-row tiles", StepStart(0, 3) + 9 * 20 + 500, screen({})},
      // Step 10 from the top-right corner: x 513, width 128, height 100.
      {"picture 4 growing", StepStart(0, 4) + 9 * 10 + 2, screen({{4, 0, {kLeft + 513, kTop, 128, 100}}})},
      {"picture 4 during the corner's hold", StepStart(0, 4) + 50 * 10 + 1000, screen({{4, 0, box}})},
      {"picture 5 held", StepStart(0, 5) + 49 * 20 + 1000, screen({{5, 0, box}})},
      {"black after the random tiles", StepStart(0, 6) + 9 * 20 + 500, screen({})},
  };
  platform::HeadlessOptions options{.until = StepStart(1, 0)};
  for (const Case& c : cases) options.snapshots.push_back({c.at, ""});
  const RunResult r = RunHeadless("/S", options);
  ASSERT_EQ(r.captures.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(r.captures[i] == cases[i].expected) << cases[i].what;
}

TEST(ShowPlaylist, AMissingPictureStopsTheShowWithTheMessageAtItsLoad) {
  struct Case {
    const char* missing;
    std::size_t steps_run;  // whole steps of the first cycle before the failing one
  };
  const Case cases[] = {{"01cs01.bmp", 0}, {"01cs03.bmp", 2}, {"01cs04.bmp", 4}, {"01cs05.bmp", 5}};
  for (const Case& c : cases) {
    const std::string dir = TempDir("missing");
    testing::CopyPictures(dir);
    fs::remove(fs::path(dir) / c.missing);
    const RunResult r = RunHeadless("/S", {}, dir);
    EXPECT_EQ(r.status, 1) << c.missing;

    std::vector<std::string> expected = {"SceneOut01"};
    for (std::size_t i = 0; i <= c.steps_run; ++i)
      expected.insert(expected.end(), kCycle[i].scenes.begin(), kCycle[i].scenes.end());
    EXPECT_EQ(r.Scenes(), expected) << c.missing;

    const auto box = r.Named("msgbox");
    ASSERT_EQ(box.size(), 1u) << c.missing;
    EXPECT_EQ(box[0].str("text"), kPicturesMessage);
    EXPECT_EQ(box[0].t, StepStart(0, c.steps_run)) << c.missing;
    const auto failed = std::find_if(r.events.begin(), r.events.end(),
                                     [](const auto& e) { return e.ev == "load" && !e.flag("ok"); });
    ASSERT_NE(failed, r.events.end());
    EXPECT_EQ(failed->str("path"), dir + "\\" + c.missing);
    // The cursor shows again before the message.
    int count = 0;
    for (const auto& e : r.events) {
      if (e.ev == "msgbox") break;
      if (e.ev == "cursor") count = static_cast<int>(e.num("count"));
    }
    EXPECT_GE(count, 0) << c.missing;
    EXPECT_TRUE(r.cursor_visible_at_end);
  }
}

TEST(ShowPlaylist, PathsWithADoubledSeparatorAndNamesInAnotherCaseStillLoad) {
  struct Case {
    bool upper_case_files;
    bool trailing_separator;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    const std::string dir = TempDir("paths");
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "01cs0" + std::to_string(i) + ".bmp";
      fs::copy_file(fs::path(BinDir()) / name,
                    fs::path(dir) / (c.upper_case_files ? "01CS0" + std::to_string(i) + ".BMP" : name));
    }
    const std::string program_dir = c.trailing_separator ? dir + "/" : dir;
    const RunResult r = RunHeadless("/S", {.until = StepStart(1, 0)}, program_dir);
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> loaded;
    for (const auto& e : r.Named("load"))
      if (!e.str("path").empty() && e.flag("ok")) loaded.push_back(e.str("path"));
    std::vector<std::string> expected;
    for (int i = 1; i <= 5; ++i) expected.push_back(program_dir + "\\01cs0" + std::to_string(i) + ".bmp");
    EXPECT_EQ(loaded, expected) << c.upper_case_files << c.trailing_separator;
  }
}

TEST(ShowPlaylist, TheRootDirectoryGivesADoubledSeparatorThatStillOpens) {
  // The program directory "/" followed by "\..." gives a path from the root with "//" in front;
  // the name is in another case as well.
  ASSERT_EQ(BinDir().front(), '/');
  std::string below_root = BinDir().substr(1);
  std::replace(below_root.begin(), below_root.end(), '/', '\\');
  const std::string path = "/\\" + below_root + "\\01CS01.BMP";
  EXPECT_TRUE(platform::LoadPictureFile(platform::ResolveDosPath(path)).image() == Bitmap(1));
}

// The show as the program runs it, from a directory of our own, with a second timer that
// changes the picture files once, at a chosen moment of the run.
class ShowInDir {
 public:
  ShowInDir(const std::string& dir, platform::HeadlessOptions options, long long change_at,
            std::function<void()> change)
      : backend(testing::Headless(std::move(options), dir)),
        rt(backend, {"/S"}, (trace.KeepInMemory(true), trace)),
        st(rt),
        probe_(rt, "Probe", {}),
        probe_timer_(probe_, "ProbeTimer", [this, change_at, change = std::move(change)] {
          if (!changed_ && rt.NowMs() >= change_at) {
            changed_ = true;
            change();
          }
        }) {
    probe_.Load();
    probe_timer_.SetInterval(1000);
    probe_timer_.SetEnabled(true);
  }

  // Runs the start and the playlist until the run stops; returns the error that stopped it.
  std::optional<platform::RuntimeError> Run() {
    try {
      RunShow(st);
    } catch (const platform::RuntimeError& e) {
      return e;
    } catch (const platform::ProgramEnd&) {
    }
    return std::nullopt;
  }
  std::vector<std::string> ScenesFrom(long long t) const {
    std::vector<std::string> out;
    for (const auto& e : trace.events())
      if (e.ev == "scene" && e.t >= t) out.push_back(e.str("name"));
    return out;
  }

  platform::HeadlessBackend backend;
  platform::Trace trace;
  platform::Runtime rt;
  ProgramState st;

 private:
  platform::Form probe_;
  platform::Timer probe_timer_;
  bool changed_ = false;
};

TEST(ShowPlaylist, AFileRemovedWhileTheShowRunsStopsItAtItsNextUse) {
  const std::string dir = TempDir("removed");
  testing::CopyPictures(dir);
  // During picture 4's hold, after picture 3 has been shown once.
  ShowInDir show(dir, {}, StepStart(0, 4) + 10000, [&] { fs::remove(fs::path(dir) / "01cs03.bmp"); });
  const auto error = show.Run();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number(), platform::err::kFileNotFound);
  EXPECT_EQ(show.rt.NowMs(), StepStart(1, 2));
  EXPECT_EQ(show.ScenesFrom(StepStart(1, 0)),
            (std::vector<std::string>{"SceneIn56", "SceneAlt28", "SceneIn28", "SceneAlt23", "SceneIn23"}));
}

TEST(ShowPlaylist, AFileSpoiledWhileTheShowRunsStopsItAtItsNextUse) {
  struct Spoil {
    const char* what;
    std::function<void(const fs::path&)> spoil;
  };
  const Spoil spoils[] = {
      {"replaced by a directory",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 3); }},
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }},
#ifndef _WIN32  // links, FIFOs and devices of POSIX file systems
      {"replaced by a broken link",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("gone.bmp", p);
       }},
      // Opening a FIFO that nobody writes to would wait for ever.
      {"replaced by a FIFO",
       [](const fs::path& p) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
       }},
      {"replaced by a link to a device",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("/dev/zero", p);
       }},
#endif
  };
  for (const Spoil& s : spoils) {
    const std::string dir = TempDir("spoiled");
    testing::CopyPictures(dir);
    ShowInDir show(dir, {}, StepStart(0, 4) + 10000, [&] { s.spoil(fs::path(dir) / "01cs03.bmp"); });
    const auto error = show.Run();
    ASSERT_TRUE(error.has_value()) << s.what;
    EXPECT_NE(std::string(error->what()).find("01cs03.bmp"), std::string::npos) << s.what << ": " << error->what();
    EXPECT_EQ(show.rt.NowMs(), StepStart(1, 2)) << s.what;
  }
}

TEST(ShowPlaylist, AFileReplacedWhileTheShowRunsIsShownAnewFromTheNextCycle) {
  const std::string dir = TempDir("replaced");
  testing::CopyPictures(dir);
  const long long held = 41 * 5 + 1000;  // picture 1 at rest after its slide
  ShowInDir show(
      dir,
      {.until = StepStart(1, 0) + held + 1, .snapshots = {{StepStart(0, 0) + held, ""}, {StepStart(1, 0) + held, ""}}},
      StepStart(0, 4) + 10000, [&] {
        fs::copy_file(fs::path(BinDir()) / "01cs02.bmp", fs::path(dir) / "01cs01.bmp",
                      fs::copy_options::overwrite_existing);
      });
  EXPECT_FALSE(show.Run().has_value());
  const auto& shots = show.backend.captures();
  ASSERT_EQ(shots.size(), 2u);
  const auto on_screen = [](const Surface& screen) {
    Surface s(641, 481);
    s.Draw(screen, {-kLeft, -kTop});
    return s;
  };
  EXPECT_TRUE(on_screen(shots[0]) == Bitmap(1));
  EXPECT_TRUE(on_screen(shots[1]) == Bitmap(2));
}

}  // namespace
}  // namespace fjv
