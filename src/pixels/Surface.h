#pragma once
// A 32-bit pixel surface: the memory behind every picture, buffer and window.
#include <vector>

#include "pixels/Color.h"
#include "pixels/Rect.h"

namespace fjv::pixels {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Color fill = kBlack);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  Color* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Color* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Color pixel(int x, int y) const { return row(y)[x]; }
  void set_pixel(int x, int y, Color c) {
    if (bounds().contains(x, y)) row(y)[x] = c;
  }

  void Fill(const Rect& area, Color c);
  void Fill(Color c) { Fill(bounds(), c); }
  // Plain copy of `src` with its top-left corner at `at`, clipped to both surfaces and to `clip`.
  void Draw(const Surface& src, Point at, const Rect& clip);
  void Draw(const Surface& src, Point at) { Draw(src, at, bounds()); }
  // Grows or shrinks to the given size, keeping what overlaps and filling the rest.
  void Resize(int width, int height, Color fill);

  friend bool operator==(const Surface&, const Surface&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
};

}  // namespace fjv::pixels
