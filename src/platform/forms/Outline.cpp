/*
 * Fills four one-pixel strips, each cut to the clip; right() and bottom() lie one past the
 * rectangle, hence the minus one.
 */
#include "platform/forms/Outline.h"

namespace fjv::platform {

void DrawOutline(Surface& s, const Rect& r, Color c, const Rect& clip) {
  if (r.empty()) return;
  s.Fill(Rect{r.x, r.y, r.w, 1}.intersected(clip), c);
  s.Fill(Rect{r.x, r.bottom() - 1, r.w, 1}.intersected(clip), c);
  s.Fill(Rect{r.x, r.y, 1, r.h}.intersected(clip), c);
  s.Fill(Rect{r.right() - 1, r.y, 1, r.h}.intersected(clip), c);
}

}  // namespace fjv::platform
