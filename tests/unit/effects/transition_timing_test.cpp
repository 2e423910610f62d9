// Every transition: how long it lasts on the virtual clock, and that a key press in the middle
// of it ends the program inside the wait it was in.
#include <gtest/gtest.h>

#include <functional>

#include "effects/Transitions.h"

#include "support/TransitionRecord.h"

namespace fjv {
namespace {

using testing::Script;

struct Transition {
  const char* name;
  std::function<void(ProgramState&)> run;
  long long ms;                 // ticks x interval, plus the hold
  std::size_t ticks;            // the hold counts one
  std::vector<long long> keys;  // times inside its copies (and inside its hold), off its ticks
};

// Durations from the step counts: tiles Cols², wipe passes of 34 ticks of 5 ms, slides of 41
// or 40 frames of 5 ms, strip sweeps of 322 (or 242) ticks of 1 ms and 161 (or 97) of 20 ms.
const std::vector<Transition>& All() {
  static const std::vector<Transition> all = {
      {"SequentialTiles 3", [](ProgramState& st) { SequentialTiles(st, 3, 20); }, 9 * 20, 9, {91}},
      {"AlternateTiles 7", [](ProgramState& st) { AlternateTiles(st, 7, 20); }, 49 * 20, 49, {491}},
      {"RandomTiles 7", [](ProgramState& st) { RandomTiles(st, 7, 20); }, 49 * 20, 49, {491}},
      {"SpiralTiles 5", [](ProgramState& st) { SpiralTiles(st, 1, 5, 100); }, 25 * 100, 25, {1201}},
      {"SpiralTiles 4", [](ProgramState& st) { SpiralTiles(st, 0, 4, 20); }, 17 * 20, 17, {171}},
      {"CornerGrow", [](ProgramState& st) { CornerGrow(st, 30, 3, 50); }, 50 * 10 + 30000, 51, {251, 15001}},
      {"ColumnWipe", [](ProgramState& st) { ColumnWipe(st, 0, 0, 1, 1, 30); }, 68 * 5 + 30000, 69, {171, 15001}},
      {"BandWipe", [](ProgramState& st) { BandWipe(st, 1, 0, 0, 1, 2); }, 68 * 5 + 2000, 69, {171, 1201}},
      {"SlideFrame 4 in", [](ProgramState& st) { SlideFrame(st, 4, 1, 1); }, 41 * 5, 41, {101}},
      {"SlideFrame 1 out", [](ProgramState& st) { SlideFrame(st, 1, 0, 0); }, 41 * 5, 41, {101}},
      {"SlideFrame 6 in", [](ProgramState& st) { SlideFrame(st, 6, 1, 1); }, 40 * 5, 40, {101}},
      {"StripSweep",
       [](ProgramState& st) { StripSweep(st, 4, 1); },
       322 + 161 * 20 + 1000,
       322 + 161 + 1,
       {161, 1501, 4001}},
      {"StripSlideIn",
       [](ProgramState& st) { StripSlideIn(st, 4, 1); },
       242 + 97 * 20 + 1000,
       242 + 97 + 1,
       {121, 1001, 2801}},
  };
  return all;
}

struct Prepared : testing::Show {
  explicit Prepared(platform::HeadlessOptions o = {}) : Show(std::move(o)) {
    st.form1.Picture1.SetVisible(true);
    st.form1.Picture2.SetPicture(testing::PatternPicture(641, 481, 2));
    st.form1.Picture3.SetPicture(testing::PatternPicture(641, 481, 3));
  }
};

TEST(TransitionTiming, DurationIsTicksTimesIntervalPlusTheHold) {
  for (const Transition& tr : All()) {
    Prepared s;
    tr.run(s.st);
    EXPECT_EQ(s.now(), tr.ms) << tr.name;
    EXPECT_EQ(testing::Ticks(s), tr.ticks) << tr.name;
  }
}

TEST(TransitionTiming, AKeyInTheMiddleEndsTheProgramInsideTheWait) {
  for (const Transition& tr : All()) {
    for (long long at : tr.keys) {
      Prepared s({.events = Script(std::to_string(at) + " key 65")});
      const int status = s.ExpectEnd([&] { tr.run(s.st); });
      EXPECT_EQ(status, 0) << tr.name << " at " << at;
      EXPECT_EQ(s.now(), at) << tr.name;
      // Nothing is drawn after the key.
      bool key_seen = false;
      std::size_t copies = 0, after = 0;
      for (const auto& e : s.trace.events()) {
        if (e.ev == "input" && e.str("kind") == "key") key_seen = true;
        if (e.ev == "bitblt") ++(key_seen ? after : copies);
      }
      EXPECT_TRUE(key_seen) << tr.name;
      EXPECT_EQ(after, 0u) << tr.name << " at " << at;
      EXPECT_GT(copies, 0u) << tr.name << " at " << at;
      EXPECT_TRUE(s.backend.cursor_visible()) << tr.name;
    }
  }
}

}  // namespace
}  // namespace fjv
