/*
 * Collects changed rectangles in a short list in which no two touch. Add absorbs whatever touches
 * the newcomer before storing it, and joins it to an existing entry when the list is full.
 */
#include "pixels/RectList.h"

#include <cstdint>
#include <limits>

namespace fjv::pixels {
namespace {

std::int64_t Area(const Rect& r) { return r.empty() ? 0 : std::int64_t{r.w} * r.h; }

}  // namespace

bool Touch(const Rect& a, const Rect& b) {
  if (a.empty() || b.empty()) return false;
  const bool cols_meet = a.x <= b.right() && b.x <= a.right();
  const bool rows_meet = a.y <= b.bottom() && b.y <= a.bottom();
  const bool cols_share = a.x < b.right() && b.x < a.right();
  const bool rows_share = a.y < b.bottom() && b.y < a.bottom();
  // Sharing on one axis is required: 10 x 10 squares at (0,0) and (10,0) touch, those at (0,0) and
  // (10,10) do not.
  return (cols_meet && rows_share) || (cols_share && rows_meet);
}

void RectList::Add(const Rect& r) {
  if (r.empty()) return;
  Rect grown = r;
  // A merged rectangle may now touch others: take them in until none does.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (!Touch(grown, rects_[i])) continue;
      grown = grown.united(rects_[i]);
      // Order carries no meaning, so the last entry fills the gap. The scan then restarts, since
      // the grown rectangle may reach entries already passed.
      rects_[i] = rects_.back();
      rects_.pop_back();
      merged = true;
      break;
    }
  }
  if (rects_.size() < kMaxRects) {
    rects_.push_back(grown);
    return;
  }
  std::size_t best = 0;
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    const std::int64_t growth = Area(rects_[i].united(grown)) - Area(rects_[i]);
    if (growth < least) {
      least = growth;
      best = i;
    }
  }
  const Rect joined = rects_[best].united(grown);
  rects_[best] = rects_.back();
  rects_.pop_back();
  // The joined rectangle may touch others, so it goes through the merge again; with one entry
  // removed there is now room, and the recursion ends.
  Add(joined);
}

Rect RectList::Bounds() const {
  Rect all;
  for (const Rect& r : rects_) all = all.united(r);
  return all;
}

}  // namespace fjv::pixels
