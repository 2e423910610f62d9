#pragma once
// The parts of a surface that changed since they were last shown: a short list of rectangles,
// each new one merged with those it overlaps or touches, so that what is sent on is little more
// than what changed and never the same pixel twice.
#include <span>
#include <vector>

#include "pixels/Rect.h"

namespace fjv::pixels {

class RectList {
 public:
  // Beyond this many apart, a new rectangle joins the one it grows least.
  static constexpr std::size_t kMaxRects = 32;

  void Add(const Rect& r);
  void Clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  std::span<const Rect> rects() const { return rects_; }
  // The smallest rectangle that holds them all.
  Rect Bounds() const;

 private:
  std::vector<Rect> rects_;
};

// True when the two share a pixel or lie side by side along an edge (corners alone do not count).
bool Touch(const Rect& a, const Rect& b);

}  // namespace fjv::pixels
