#include "platform/machine/MonitorCovers.h"

#include <algorithm>

namespace fjv::platform {

CoverPlan PlanCovers(std::span<const Rect> monitors, const Rect& show, std::span<const Rect> covered) {
  // One cover a place: a mirror of the show's monitor shows the show already, and mirrored
  // monitors share one cover.
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const Rect& m = monitors[i];
    const bool again = std::any_of(wanted.begin(), wanted.end(), [&](std::size_t k) { return monitors[k] == m; });
    if (!m.empty() && m != show && !again) wanted.push_back(i);
  }
  CoverPlan plan;
  std::vector<bool> kept(wanted.size(), false);
  for (std::size_t j = 0; j < covered.size(); ++j) {
    std::size_t k = 0;
    while (k < wanted.size() && (kept[k] || monitors[wanted[k]] != covered[j])) ++k;
    if (k < wanted.size()) kept[k] = true;
    else plan.close.push_back(j);
  }
  for (std::size_t k = 0; k < wanted.size(); ++k)
    if (!kept[k]) plan.open.push_back(wanted[k]);
  return plan;
}

}  // namespace fjv::platform
