#include "pixels/DeviceContext.h"

namespace fjv::pixels {
namespace {

void TellOfCopy(const DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int sx, int sy) {
  CopyObserver* any = dst.owner ? dst.owner : src.owner;
  if (!any) return;
  any->BeforeCopy(dst.owner ? dst.owner->CopyName() : std::string_view(), x, y, w, h,
                  src.owner ? src.owner->CopyName() : std::string_view(), sx, sy);
}

}  // namespace

std::int16_t BitBlt(const DeviceContext& dst, int x, int y, int w, int h, const DeviceContext& src, int sx, int sy,
                    std::uint32_t rop) {
  TellOfCopy(dst, x, y, w, h, src, sx, sy);
  if (rop != SRCCOPY) return 0;
  if (!dst.pixels || !src.pixels || w <= 0 || h <= 0) return 1;

  // Work in the destination context's coordinates: what the destination accepts, and where
  // the source has pixels, seen through the copy's offset.
  const Rect dst_area = dst.clip.intersected(dst.pixels->bounds()).translated(-dst.origin.x, -dst.origin.y);
  const Rect src_area =
      src.clip.intersected(src.pixels->bounds()).translated(-src.origin.x, -src.origin.y).translated(x - sx, y - sy);
  const Rect r = Rect{x, y, w, h}.intersected(dst_area).intersected(src_area);
  if (r.empty()) return 1;

  const int dx0 = r.x + dst.origin.x, dy0 = r.y + dst.origin.y;
  const int sx0 = r.x - x + sx + src.origin.x, sy0 = r.y - y + sy + src.origin.y;
  // A transition copies into its context step by step: the context's whole part is made room
  // for at once, not grown at every step.
  const Surface::Written written = dst.pixels->Copy(*src.pixels, {sx0, sy0, r.w, r.h}, {dx0, dy0}, dst.clip);
  if (dst.owner)
    for (const Rect& part : written) dst.owner->AfterDraw(part);
  return 1;
}

}  // namespace fjv::pixels
