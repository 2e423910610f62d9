#pragma once
// A 32-bit pixel surface: the memory behind every picture, buffer and window.
//
// A surface keeps in memory only the rectangle `stored()`; every pixel outside it reads as
// `fill()`. One made by the constructor is stored whole. One made by `Blank` starts with nothing
// stored and grows its stored rectangle to hold what is written on it, so that a screen-size
// window surface costs only the part that was ever drawn. Copies of a surface share their
// pixels until one of them is written. A surface given a PixelMemory keeps whatever it stores
// there (a window's surface in memory shared with the display server).
//
// A copy from one surface to another that repeats the last copy between the two (the same
// source, the same displacement) writes only what the source has changed since, and says so:
// a transition that composes each frame in a buffer and copies it whole shows only what moved.
#include <cstdint>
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
  // (A writer through these may write anywhere: the whole surface counts as changed.)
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
  // The parts of a surface that one copy wrote, at most five.
  struct Written {
    Rect parts[5];
    int count = 0;
    const Rect* begin() const { return parts; }
    const Rect* end() const { return parts + count; }
  };
  // Copies the rectangle `from` of `src` (inside src's bounds) to `to` on this surface (where
  // it must fit); `src` may be this surface, and the two places may overlap. Where pixels must
  // be stored for it, all of `room` is stored with them, so that a part drawn on step by step
  // is made room for once. Returns what it wrote: less than `from` where this surface holds
  // the same pixels from the last copy between the two already.
  Written Copy(const Surface& src, const Rect& from, Point to, const Rect& room = {});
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
  // The stored pixel (x, y) to write, the pixels made this surface's own first.
  Color* Own(int x, int y);
  // One rectangle of a copy, `offset` from where it lies on `src`; returns where it wrote.
  Rect CopyPart(const Surface& src, const Rect& from, Point offset, const Rect& room);
  // Every change of a pixel's value is told here (bounds() where it is not known).
  void Wrote(const Rect& area);

  // As a source: how many copies were taken from this surface, and a rectangle around all it
  // wrote since the last of them.
  struct SourceLog {
    std::uint64_t copies = 0;
    Rect written;
  };
  // As a destination: after the last copy onto it, its pixels at `region` moved by `offset`
  // were those of the source at `region` as of that source's copy `copy`, and are until
  // either side changes them.
  struct Mirror {
    std::weak_ptr<SourceLog> source;
    std::uint64_t copy = 0;
    Point offset;
    Rect region;
  };
  // Neither belongs to the pixels: a copy of a surface starts with no history, and a surface
  // given other pixels (assigned, or moved from) forgets its own.
  struct History {
    std::shared_ptr<SourceLog> log;
    Mirror mirror;
    History() = default;
    History(const History&) {}
    History(History&& o) noexcept { o.Forget(); }
    History& operator=(const History& o) {
      if (&o != this) Forget();
      return *this;
    }
    History& operator=(History&& o) noexcept {
      Forget();
      o.Forget();
      return *this;
    }
    ~History() = default;
    void Forget() {
      log.reset();
      mirror = {};
    }
  };
  mutable History history_;

  std::shared_ptr<PixelMemory> memory_;
  // stored_.w x stored_.h pixels, rows top to bottom; shared by copies until written.
  std::shared_ptr<Color[]> pixels_;
};

}  // namespace fjv::pixels
