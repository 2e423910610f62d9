#include "pixels/Resample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fjv::pixels {
namespace {

// Fixed point with 8 fraction bits: where the centre of output pixel `i` falls in the source.
struct Tap {
  int first;     // the source pixel at or left of the centre
  int weight;    // 0..256: how much of the next one
};

Tap TapFor(int i, int out_size, int in_size) {
  // (i + 0.5) * in / out - 0.5, in 1/256ths
  const long long pos = ((2LL * i + 1) * in_size * 256) / (2LL * out_size) - 128;
  if (pos <= 0) return {0, 0};
  const int first = static_cast<int>(pos >> 8);
  if (first >= in_size - 1) return {in_size - 1, 0};
  return {first, static_cast<int>(pos & 255)};
}

Color Blend(Color a, Color b, int w) {
  Color out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    out |= static_cast<Color>((ca * (256 - w) + cb * w + 128) >> 8) << shift;
  }
  return out;
}

}  // namespace

void ReadRow(const Surface& from, int y, int x, int w, Color* out) {
  const Rect kept = from.stored();
  if (y < kept.y || y >= kept.bottom()) {
    std::fill_n(out, w, from.fill());
    return;
  }
  const int end = x + w;
  const int left = std::clamp(kept.x, x, end), right = std::clamp(kept.right(), left, end);
  std::fill_n(out, left - x, from.fill());
  if (right > left) std::copy_n(from.at(left, y), right - left, out + (left - x));
  std::fill_n(out + (right - x), end - right, from.fill());
}

void ResampleRows(const Surface& from, Point size, int top, int rows, Color* out) {
  if (from.empty() || size.x <= 0 || size.y <= 0) return;
  std::vector<Tap> columns(static_cast<std::size_t>(size.x));
  for (int x = 0; x < size.x; ++x) columns[static_cast<std::size_t>(x)] = TapFor(x, size.x, from.width());
  const int last = from.width() - 1;
  std::vector<Color> upper_row(static_cast<std::size_t>(from.width())), lower_row(upper_row.size());
  for (int y = top; y < top + rows && y < size.y; ++y) {
    const Tap row = TapFor(y, size.y, from.height());
    ReadRow(from, row.first, 0, from.width(), upper_row.data());
    ReadRow(from, std::min(row.first + 1, from.height() - 1), 0, from.width(), lower_row.data());
    const Color* a = upper_row.data();
    const Color* b = lower_row.data();
    Color* line = out + static_cast<std::size_t>(y - top) * size.x;
    for (int x = 0; x < size.x; ++x) {
      const Tap& c = columns[static_cast<std::size_t>(x)];
      const int next = std::min(c.first + 1, last);
      const Color upper = Blend(a[c.first], a[next], c.weight);
      const Color lower = Blend(b[c.first], b[next], c.weight);
      line[x] = Blend(upper, lower, row.weight);
    }
  }
}

}  // namespace fjv::pixels
