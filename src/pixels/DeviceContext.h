#pragma once
// Drawing surfaces and the raster copy between them.
#include <cstdint>
#include <string_view>

#include "pixels/Rect.h"
#include "pixels/Surface.h"

namespace fjv::pixels {

// Whoever stands behind a drawing surface and wants to know of the copies that touch it: the
// picture boxes of the forms runtime trace every copy and show what it changed.
class CopyObserver {
 public:
  virtual std::string_view CopyName() const = 0;
  // Before any pixel moves: the copy as it was asked for, with both contexts' names.
  virtual void BeforeCopy(std::string_view dst, int x, int y, int w, int h, std::string_view src, int sx, int sy) = 0;
  // After the copy wrote `area` (in the coordinates of the destination's pixels).
  virtual void AfterDraw(const Rect& area) = 0;

 protected:
  ~CopyObserver() = default;
};

// A drawing surface as the raster copy sees it: the pixels it writes or reads, where its own
// origin lies on them, and the part that belongs to it. For a box with a persistent image
// that is the box's own bitmap; for one without, it is the box's part of its window's screen.
struct DeviceContext {
  Surface* pixels = nullptr;
  Point origin;
  Rect clip;                      // in the coordinates of `pixels`
  CopyObserver* owner = nullptr;  // null for a bare surface
};

constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Copies the w x h rectangle at (sx, sy) of `src` to (x, y) of `dst`, pixel for pixel.
// Destination pixels outside `dst` are not written; destination pixels whose source lies
// outside `src` stay unchanged; source and destination may be the same and may overlap.
// Returns 1 when the operation was carried out, 0 for an unknown raster operation.
std::int16_t BitBlt(const DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int sx, int sy,
                    std::uint32_t rop);

// A device context over a whole bare surface.
inline DeviceContext SurfaceDc(Surface& s) { return {&s, {0, 0}, s.bounds(), nullptr}; }

}  // namespace fjv::pixels
