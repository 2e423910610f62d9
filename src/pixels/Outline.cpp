/*
 * Draws rectangle frames, solid as four one-pixel fills or dotted pixel by pixel, writing only
 * inside the clip.
 */
#include "pixels/Outline.h"

namespace fjv::pixels {

void DrawOutline(Surface& s, const Rect& r, Color c, const Rect& clip) {
  if (r.empty()) return;
  s.Fill(Rect{r.x, r.y, r.w, 1}.intersected(clip), c);
  s.Fill(Rect{r.x, r.bottom() - 1, r.w, 1}.intersected(clip), c);
  s.Fill(Rect{r.x, r.y, 1, r.h}.intersected(clip), c);
  s.Fill(Rect{r.right() - 1, r.y, 1, r.h}.intersected(clip), c);
}

void DrawDottedOutline(Surface& s, const Rect& r, Color c, const Rect& clip) {
  if (r.empty()) return;
  const auto dot = [&](int x, int y) {
    // Parity comes from surface coordinates, not from r, so a corner visited by both loops gets
    // the same answer each time.
    if ((x + y) % 2 == 0 && clip.contains(x, y)) s.set_pixel(x, y, c);
  };
  for (int x = r.x; x < r.right(); ++x) {
    dot(x, r.y);
    dot(x, r.bottom() - 1);
  }
  for (int y = r.y; y < r.bottom(); ++y) {
    dot(r.x, y);
    dot(r.right() - 1, y);
  }
}

}  // namespace fjv::pixels
