// The smooth scaling of a picture to another size: the four nearest source pixels blended by
// where each output pixel's centre falls.
#include <gtest/gtest.h>

#include <vector>

#include "pixels/Resample.h"

namespace fjv::pixels {
namespace {

std::vector<Color> Resampled(const Surface& from, Point size) {
  std::vector<Color> out(static_cast<std::size_t>(size.x) * size.y, 0xDEADBEEF);
  ResampleRows(from, size, 0, size.y, out.data());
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
  for (const Point size : {Point{20, 7}, Point{4, 2}, Point{9, 1}}) {
    const auto out = Resampled(s, size);
    for (int y = 0; y < size.y; ++y) {
      const Color* row = out.data() + static_cast<std::size_t>(y) * size.x;
      if (size.x >= s.width()) {
        EXPECT_EQ(row[0], s.pixel(0, 0)) << size.x << "x" << size.y;
        EXPECT_EQ(row[size.x - 1], s.pixel(8, 0)) << size.x << "x" << size.y;
      }
      for (int x = 1; x < size.x; ++x) {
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
  const Point size{4, 10};
  const auto whole = Resampled(s, size);
  std::vector<Color> bands(whole.size());
  ResampleRows(s, size, 0, 3, bands.data());
  ResampleRows(s, size, 3, 7, bands.data() + 3 * 4);
  EXPECT_EQ(bands, whole);
}

}  // namespace
}  // namespace fjv::pixels
