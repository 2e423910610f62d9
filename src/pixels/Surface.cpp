#include "pixels/Surface.h"

#include <algorithm>
#include <cstring>

namespace fjv::pixels {

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Surface::Fill(const Rect& area, Color c) {
  const Rect r = area.intersected(bounds());
  for (int y = r.y; y < r.bottom(); ++y) std::fill_n(row(y) + r.x, r.w, c);
}

void Surface::Draw(const Surface& src, Point at, const Rect& clip) {
  const Rect r = src.bounds().translated(at.x, at.y).intersected(bounds()).intersected(clip);
  for (int y = r.y; y < r.bottom(); ++y)
    std::memcpy(row(y) + r.x, src.row(y - at.y) + (r.x - at.x), static_cast<std::size_t>(r.w) * sizeof(Color));
}

void Surface::Resize(int width, int height, Color fill) {
  if (width == width_ && height == height_) return;
  Surface next(width, height, fill);
  next.Draw(*this, {0, 0});
  *this = std::move(next);
}

}  // namespace fjv::pixels
