#pragma once
// Integer pixel rectangles that know how to clip against each other.
#include <algorithm>

namespace fjv::pixels {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// How large something is: a surface, a screen, a window.
struct Size {
  int w = 0;
  int h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  int right() const { return x + w; }   // one past the last column
  int bottom() const { return y + h; }  // one past the last row
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }

  Rect intersected(const Rect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // Smallest rectangle holding both; an empty side does not count.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The parts of `a` outside `b`, as up to four rectangles (above, below, left, right); returns
// how many it wrote to `out`, the empty ones left out.
inline int Subtract(const Rect& a, const Rect& b, Rect out[4]) {
  const Rect in = a.intersected(b);
  if (in.empty()) {
    if (a.empty()) return 0;
    out[0] = a;
    return 1;
  }
  const Rect parts[4] = {{a.x, a.y, a.w, in.y - a.y},
                         {a.x, in.bottom(), a.w, a.bottom() - in.bottom()},
                         {a.x, in.y, in.x - a.x, in.h},
                         {in.right(), in.y, a.right() - in.right(), in.h}};
  int n = 0;
  for (const Rect& p : parts)
    if (!p.empty()) out[n++] = p;
  return n;
}

}  // namespace fjv::pixels
