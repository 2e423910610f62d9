#pragma once
// The saver's black windows over every monitor but the one the show is on: a saver that left a
// monitor lit would not be doing its job. When the monitors change, a cover that still matches a
// monitor stays where it is (its monitor does not flash the desktop), the others go, and each
// monitor left without one gets one. The show stays where it started, even when its monitor goes.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/machine/Pixels.h"

namespace fjv::platform {

struct CoverPlan {
  std::vector<std::size_t> close;  // covers to take away, by their place in `covered`
  std::vector<std::size_t> open;   // monitors to cover, by their place in `monitors`
};

// `monitors` as the machine lists them now, `show` the show's monitor when it started, `covered`
// the monitors the covers that are up stand on.
CoverPlan PlanCovers(std::span<const Rect> monitors, const Rect& show, std::span<const Rect> covered);

}  // namespace fjv::platform
