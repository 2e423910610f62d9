// Which monitors the saver blacks out, at the start and as monitors come and go.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/MonitorCovers.h"

namespace fjv::platform {
namespace {

// The show's monitor, one to its right and one further right.
constexpr Rect kShow{0, 0, 1024, 768};
constexpr Rect kRight{1024, 0, 800, 600};
// Its left edge is 1024 + 800 = 1824, so the three monitors adjoin without overlapping.
constexpr Rect kFar{1824, 0, 640, 480};

TEST(MonitorCovers, EveryOtherMonitorHasOneCoverAndKeepsIt) {
  struct Case {
    const char* what;
    std::vector<Rect> monitors;
    std::vector<Rect> covered;
    // Indices, not rectangles: close counts into covered, open into monitors. With kRight switched
    // off, covered {kRight, kFar} gives close {0}, while kFar keeps its cover.
    std::vector<std::size_t> close, open;
  };
  // A cover fits only a monitor with the same whole rectangle, so a new mode at the same origin
  // closes the old cover and opens another. Of equal rectangles the first index counts: mirrored
  // monitors 1 and 2 open only 1, and of two equal covers 1 closes.
  const Case cases[] = {
      {"the start", {kShow, kRight}, {}, {}, {1}},
      {"nothing changed", {kShow, kRight}, {kRight}, {}, {}},
      {"a monitor switched on", {kShow, kRight, kFar}, {kRight}, {}, {2}},
      {"a monitor switched off", {kShow, kFar}, {kRight, kFar}, {0}, {}},
      {"a monitor given another mode", {kShow, {1024, 0, 1024, 768}}, {kRight}, {0}, {1}},
      {"the show's monitor gone: the show stays, the others stay covered", {kRight, kFar}, {kRight}, {}, {1}},
      {"a mirror of the show's monitor", {kShow, kShow}, {}, {}, {}},
      {"two mirrored monitors share a cover", {kShow, kRight, kRight}, {}, {}, {1}},
      {"a monitor without a size", {kShow, {1024, 0, 0, 0}}, {}, {}, {}},
      {"a second cover on one monitor goes", {kShow, kRight}, {kRight, kRight}, {1}, {}},
  };
  for (const Case& c : cases) {
    // kShow is passed in every case, even where the monitor list no longer holds it.
    const CoverPlan plan = PlanCovers(c.monitors, kShow, c.covered);
    EXPECT_EQ(plan.close, c.close) << c.what;
    EXPECT_EQ(plan.open, c.open) << c.what;
  }
}

}  // namespace
}  // namespace fjv::platform
