// The smooth scaling of a picture to another size: the four nearest source pixels blended by
// where each output pixel's centre falls.
#include "pixels/Resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace fjv::pixels {
namespace {

std::vector<Color> Resampled(const Surface& from, Size size) {
  std::vector<Color> out(static_cast<std::size_t>(size.w) * size.h, 0xDEADBEEF);
  ResampleRows(from, size, 0, size.h, out.data());
  return out;
}

TEST(Resample, TheSameSizeIsTheSamePixels) {
  Surface s(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) s.set_pixel(x, y, Rgb(x * 50, y * 100, 7));
  const auto out = Resampled(s, {5, 3});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(out[static_cast<std::size_t>(y * 5 + x)], s.pixel(x, y)) << x << "," << y;
}

TEST(Resample, HalvingBlendsNeighboursEvenly) {
  // Columns black, white, black, white: each output pixel's centre falls between a pair.
  Surface s(4, 2);
  for (int x = 0; x < 4; ++x) s.Fill({x, 0, 1, 2}, x % 2 ? kWhite : kBlack);
  const auto out = Resampled(s, {2, 1});
  EXPECT_EQ(out[0], Rgb(128, 128, 128));
  EXPECT_EQ(out[1], Rgb(128, 128, 128));
}

TEST(Resample, ColoursStayApartAndWithinTheirRange) {
  // Red to blue from left to right, shown larger and smaller: every pixel a blend of the two,
  // red falling and blue rising from left to right; enlarged, the ends are the ends' own colours.
  Surface s(9, 4);
  for (int x = 0; x < 9; ++x) s.Fill({x, 0, 1, 4}, Rgb(255 - x * 255 / 8, 0, x * 255 / 8));
  for (const Size size : {Size{20, 7}, Size{4, 2}, Size{9, 1}}) {
    const auto out = Resampled(s, size);
    for (int y = 0; y < size.h; ++y) {
      const Color* row = out.data() + static_cast<std::size_t>(y) * size.w;
      if (size.w >= s.width()) {
        EXPECT_EQ(row[0], s.pixel(0, 0)) << size.w << "x" << size.h;
        EXPECT_EQ(row[size.w - 1], s.pixel(8, 0)) << size.w << "x" << size.h;
      }
      for (int x = 1; x < size.w; ++x) {
        EXPECT_LE(Red(row[x]), Red(row[x - 1]));
        EXPECT_GE(Blue(row[x]), Blue(row[x - 1]));
        EXPECT_EQ(Green(row[x]), 0);
      }
    }
  }
}

TEST(Resample, RowsComeInBandsAsAWhole) {
  // Drawn in two bands, the rows are those of one pass.
  Surface s(6, 6);
  for (int y = 0; y < 6; ++y) s.Fill({0, y, 6, 1}, Rgb(0, y * 40, 0));
  const Size size{4, 10};
  const auto whole = Resampled(s, size);
  std::vector<Color> bands(whole.size());
  ResampleRows(s, size, 0, 3, bands.data());
  ResampleRows(s, size, 3, 7, bands.data() + 3 * 4);
  EXPECT_EQ(bands, whole);
}

// A picture whose every pixel differs from its neighbours.
Surface Varied() {
  Surface s(23, 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) s.set_pixel(x, y, Rgb((x * 37 + y * 11) & 255, (x * 5 + y * 53) & 255, (x * y) & 255));
  return s;
}

TEST(Resample, APartIsThatPartOfTheWhole) {
  const Surface s = Varied();
  for (const Size size : {Size{51, 38}, Size{23, 17}, Size{10, 9}, Size{64, 17}}) {
    const auto whole = Resampled(s, size);
    for (const Rect part : {Rect{0, 0, size.w, size.h}, Rect{3, 2, 7, 5}, Rect{size.w - 4, size.h - 3, 4, 3},
                            Rect{0, 5, 1, 1}, Rect{size.w / 2, 0, size.w - size.w / 2, size.h}}) {
      std::vector<Color> out(static_cast<std::size_t>(part.w) * part.h, 0xDEADBEEF);
      ResampleArea(s, size, part, out.data());
      for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x)
          EXPECT_EQ(out[static_cast<std::size_t>(y * part.w + x)],
                    whole[static_cast<std::size_t>((part.y + y) * size.w + part.x + x)])
              << size.w << "x" << size.h << " part at " << part.x + x << "," << part.y + y;
    }
  }
}

TEST(Resample, AChangeReachesNoFurtherThanItsReach) {
  // One source pixel changed at a time, the whole picture scaled before and after: every output
  // pixel that differs lies inside the reach, and the reach stays near the change.
  const Surface before = Varied();
  for (const Size size : {Size{51, 38}, Size{10, 9}, Size{23, 17}}) {
    const auto old_pixels = Resampled(before, size);
    for (const Point at : {Point{0, 0}, Point{22, 16}, Point{11, 8}, Point{1, 15}}) {
      Surface after = Varied();
      after.set_pixel(at.x, at.y, after.pixel(at.x, at.y) ^ 0xFFFFFF);
      const auto new_pixels = Resampled(after, size);
      const Rect reach = ResampledReach({23, 17}, size, {at.x, at.y, 1, 1});
      int changed = 0;
      for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * size.w + x;
          if (old_pixels[i] == new_pixels[i]) continue;
          ++changed;
          EXPECT_TRUE(reach.contains(x, y))
              << size.w << "x" << size.h << " change at " << at.x << "," << at.y << " reaches " << x << "," << y;
        }
      if (size.w >= 23) {
        EXPECT_GT(changed, 0);
      }
      EXPECT_LE(reach.w, 3 * size.w / 23 + 4);
      EXPECT_LE(reach.h, 3 * size.h / 17 + 4);
    }
  }
}

TEST(Resample, EnlargedByAFractionABlockStaysItsColourInside) {
  // 2.5 times larger: a flat 4 x 4 block is its own colour away from its edges, blended at them.
  Surface s(8, 8);
  s.Fill({0, 0, 8, 8}, kBlack);
  s.Fill({2, 2, 4, 4}, kWhite);
  const auto out = Resampled(s, {20, 20});
  EXPECT_EQ(out[10 * 20 + 10], kWhite);
  EXPECT_EQ(out[0], kBlack);
  const Color edge = out[10 * 20 + 5];  // centre 5.5 / 2.5 - 0.5 = 1.7: 179 / 256 of the white
  EXPECT_EQ(edge, Rgb(178, 178, 178));
}

}  // namespace
}  // namespace fjv::pixels
