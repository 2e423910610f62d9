/*
 * Walks a line pixel by pixel with an integer error term and fills a clipped square at each step.
 */
#include "pixels/Line.h"

#include <algorithm>
#include <cstdlib>

namespace fjv::pixels {

Rect DrawLine(Surface& s, Point from, Point to, int pen, Color c, const Rect& clip) {
  pen = std::max(1, pen);
  // Bresenham.
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int e = dx + dy;
  for (Point p = from;;) {
    s.Fill(Rect{p.x, p.y, pen, pen}.intersected(clip), c);
    if (p == to) break;
    const int e2 = 2 * e;
    if (e2 >= dy) {
      e += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      e += dx;
      p.y += sy;
    }
  }
  // dy is zero or negative, hence the minus: (0,0) to (3,1) with pen 2 gives 5 x 3.
  return Rect{std::min(from.x, to.x), std::min(from.y, to.y), dx + pen, -dy + pen};
}

}  // namespace fjv::pixels
