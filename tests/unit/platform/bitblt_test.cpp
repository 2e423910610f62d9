// The raster copy: clipping at both ends, overlap on one surface, and the unknown operation.
#include <gtest/gtest.h>

#include "platform/machine/Pixels.h"

#include "support/Harness.h"

namespace fjv::platform {
namespace {

using testing::Pattern;

// What the copy must do, pixel by pixel, written the slow way.
Surface Expected(const Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy) {
  // Starting from the destination's own pixels means each one skipped below keeps its old colour.
  // A zero or negative size runs neither loop and returns the copy as it is.
  Surface out = dst;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int dx = x + i, dy = y + j, px = sx + i, py = sy + j;
      // A pixel moves only if both its ends exist: 20 columns read from column 15 of a 24-wide
      // source copy the first 9 and leave the other 11.
      if (!dst.bounds().contains(dx, dy) || !src.bounds().contains(px, py)) continue;
      out.row(dy)[dx] = src.pixel(px, py);
    }
  return out;
}

// x and y place the block in the destination, sx and sy in the source; the overlap test uses the
// same fields for moves within one surface.
struct Case {
  const char* what;
  int x, y, w, h, sx, sy;
};

TEST(BitBlt, ClipsToDestinationAndLeavesPixelsWithoutSourceUnchanged) {
  const Case cases[] = {
      {"inside", 3, 4, 10, 6, 5, 2},
      {"overhangs right and bottom of destination", 30, 20, 20, 20, 0, 0},
      {"starts left of and above destination", -5, -7, 12, 12, 0, 0},
      {"source reaches past its right edge", 0, 0, 20, 5, 15, 0},
      {"source starts above and left of itself", 2, 2, 10, 10, -4, -3},
      {"source wholly outside", 0, 0, 10, 10, 100, 100},
      {"destination wholly outside", 40, 0, 10, 10, 0, 0},
      {"zero width", 0, 0, 0, 10, 0, 0},
      {"negative height", 0, 0, 10, -3, 0, 0},
  };
  const Surface src = Pattern(24, 16, 7);
  for (const Case& c : cases) {
    Surface dst = Pattern(40, 30, 3);
    // Worked out before the call, since BitBlt writes into dst itself.
    const Surface want = Expected(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy);
    Surface s = src;
    // The result is 1 even where clipping or an empty size leaves nothing to copy.
    EXPECT_EQ(BitBlt(SurfaceDc(dst), c.x, c.y, c.w, c.h, SurfaceDc(s), c.sx, c.sy, SRCCOPY), 1) << c.what;
    EXPECT_TRUE(dst == want) << c.what;
  }
}

TEST(BitBlt, SameSurfaceMayOverlapInEveryDirection) {
  const Case moves[] = {
      {"down", 2, 5, 20, 15, 2, 0}, {"up", 2, 0, 20, 15, 2, 5},         {"right", 6, 3, 20, 10, 0, 3},
      {"left", 0, 3, 20, 10, 6, 3}, {"down-right", 4, 4, 20, 15, 0, 0}, {"up-left", 0, 0, 20, 15, 4, 4},
  };
  for (const Case& m : moves) {
    Surface s = Pattern(32, 24, 11);
    // Expected reads one surface and writes another, so no source pixel is overwritten before it
    // is read. In place, order matters: moving down by 5 from the top row first would overwrite
    // row 5 before it is copied to row 10.
    const Surface want = Expected(s, m.x, m.y, m.w, m.h, Surface(s), m.sx, m.sy);
    BitBlt(SurfaceDc(s), m.x, m.y, m.w, m.h, SurfaceDc(s), m.sx, m.sy, SRCCOPY);
    EXPECT_TRUE(s == want) << m.what;
  }
}

TEST(BitBlt, OnlyThePlainSourceCopyIsCarriedOut) {
  Surface dst = Pattern(8, 8, 1);
  const Surface before = dst;
  Surface src = Pattern(8, 8, 2);
  EXPECT_EQ(BitBlt(SurfaceDc(dst), 0, 0, 8, 8, SurfaceDc(src), 0, 0, 0x00EE0086 /* SRCPAINT */), 0);
  EXPECT_TRUE(dst == before);
}

TEST(BitBlt, ContextClipAndOriginAreHonoured) {
  // A context that owns only a window of the surface, with its origin inside it.
  Surface screen(50, 40, kBlack);
  DeviceContext box{&screen, {10, 8}, Rect{10, 8, 20, 15}, nullptr};
  Surface src = Pattern(30, 30, 5);
  // Relative to the origin (10, 8), the block starts at screen (8, 6). The clip cuts its first two
  // rows and columns, so screen (10, 8) shows source pixel (2, 2), and it also cuts what runs past
  // the window's right and bottom.
  BitBlt(box, -2, -2, 30, 30, SurfaceDc(src), 0, 0, SRCCOPY);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) {
      const bool inside = Rect{10, 8, 20, 15}.contains(x, y);
      const Color want = inside ? src.pixel(x - 10 + 2, y - 8 + 2) : kBlack;
      ASSERT_EQ(screen.pixel(x, y), want) << x << "," << y;
    }
}

}  // namespace
}  // namespace fjv::platform
