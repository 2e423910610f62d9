#pragma once
// A 32-bit pixel surface: the memory behind every picture, buffer and window.
//
// A surface keeps in memory only the rectangle `stored()`; every pixel outside it reads as
// `fill()`. One made by the constructor is stored whole. One made by `Blank` starts with nothing
// stored and grows its stored rectangle to hold what is written on it, so that a screen-size
// window surface costs only the part that was ever drawn. Copies of a surface share their
// pixels until one of them is written. A surface given a PixelMemory keeps whatever it stores
// there (a window's surface in memory shared with the display server).
#include <memory>

#include "pixels/Color.h"
#include "pixels/PixelMemory.h"
#include "pixels/Rect.h"

namespace fjv::pixels {

class Surface {
 public:
  Surface() = default;
  // Stored whole, every pixel `fill`.
  Surface(int width, int height, Color fill = kBlack);
  // Nothing stored: every pixel reads as `fill` until written.
  static Surface Blank(int width, int height, Color fill, std::shared_ptr<PixelMemory> memory = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // The part held in memory, and what every pixel outside it reads as.
  Rect stored() const { return stored_; }
  Color fill() const { return fill_; }
  // The stored pixel (x, y), for (x, y) inside stored(); rows lie stride() pixels apart.
  const Color* at(int x, int y) const {
    return pixels_.get() + static_cast<std::size_t>(y - stored_.y) * stored_.w + (x - stored_.x);
  }
  Color* at(int x, int y);
  int stride() const { return stored_.w; }
  // Row y of a surface stored whole: row(y)[x] is the pixel (x, y).
  const Color* row(int y) const { return at(0, y); }
  Color* row(int y) { return at(0, y); }
  // The same pixels, every one of them in memory (shared when this is stored whole already).
  Surface Whole() const;
  // Makes `area` (clipped to the surface) part of the stored rectangle, keeping every pixel.
  // The pixels of `overwritten` that were not stored are left unset: the caller writes them
  // next, before anything reads them.
  void Reserve(const Rect& area, const Rect& overwritten = {});

  Color pixel(int x, int y) const { return stored_.contains(x, y) ? *at(x, y) : fill_; }
  void set_pixel(int x, int y, Color c);

  void Fill(const Rect& area, Color c);
  void Fill(Color c) { Fill(bounds(), c); }
  // Plain copy of `src` with its top-left corner at `at`, clipped to both surfaces and to `clip`.
  void Draw(const Surface& src, Point at, const Rect& clip);
  void Draw(const Surface& src, Point at) { Draw(src, at, bounds()); }
  // Copies the rectangle `from` of `src` (inside src's bounds) to `to` on this surface (where
  // it must fit); `src` may be this surface, and the two places may overlap.
  void Copy(const Surface& src, const Rect& from, Point to);
  // Grows or shrinks to the given size, keeping what overlaps and filling the rest.
  void Resize(int width, int height, Color fill);

  // Equal when of one size and alike pixel for pixel, however each is stored.
  friend bool operator==(const Surface& a, const Surface& b);

 private:
  // Whether a whole-surface fill may let go of the pixels (a Blank surface's way).
  bool grows_ = false;
  int width_ = 0;
  int height_ = 0;
  Color fill_ = kBlack;
  Rect stored_;
  // Memory for r.w x r.h pixels, from memory_ where it has room; the caller writes every one.
  std::shared_ptr<Color[]> Take(const Rect& r) const;

  std::shared_ptr<PixelMemory> memory_;
  // stored_.w x stored_.h pixels, rows top to bottom; shared by copies until written.
  std::shared_ptr<Color[]> pixels_;
};

}  // namespace fjv::pixels
