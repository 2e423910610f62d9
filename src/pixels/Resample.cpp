#include "pixels/Resample.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace fjv::pixels {
namespace {

// Fixed point with 8 fraction bits: where the centre of output pixel `i` falls in the source.
struct Tap {
  int first;   // the source pixel at or left of the centre
  int weight;  // 0..256: how much of the next one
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

void ResampleRows(const Surface& from, Size size, int top, int rows, Color* out) {
  ResampleArea(from, size, {0, top, size.w, std::min(rows, size.h - top)}, out);
}

void ResampleArea(const Surface& from, Size size, const Rect& area, Color* out) {
  ResampleArea(from, size, area, out, area.w);
}

void ResampleArea(const Surface& from, Size size, const Rect& area, Color* out, int stride) {
  if (from.empty() || size.w <= 0 || size.h <= 0) return;
  const Rect a = area.intersected({0, 0, size.w, size.h});
  if (a.empty()) return;
  std::vector<Tap> columns(static_cast<std::size_t>(a.w));
  for (int x = 0; x < a.w; ++x) columns[static_cast<std::size_t>(x)] = TapFor(a.x + x, size.w, from.width());
  // Only the source columns the taps read.
  const int left = columns.front().first;
  const int right = std::min(columns.back().first + 1, from.width() - 1);
  const int span = right - left + 1;
  std::vector<Color> upper_row(static_cast<std::size_t>(span)), lower_row(upper_row.size());
  for (int y = a.y; y < a.bottom(); ++y) {
    const Tap row = TapFor(y, size.h, from.height());
    ReadRow(from, row.first, left, span, upper_row.data());
    ReadRow(from, std::min(row.first + 1, from.height() - 1), left, span, lower_row.data());
    const Color* a_row = upper_row.data();
    const Color* b_row = lower_row.data();
    Color* line = out + static_cast<std::size_t>(y - area.y) * stride + (a.x - area.x);
    for (int x = 0; x < a.w; ++x) {
      const Tap& c = columns[static_cast<std::size_t>(x)];
      const int first = c.first - left, next = std::min(c.first + 1, right) - left;
      const Color upper = Blend(a_row[first], a_row[next], c.weight);
      const Color lower = Blend(b_row[first], b_row[next], c.weight);
      line[x] = Blend(upper, lower, row.weight);
    }
  }
}

Rect ResampledReach(Size from, Size size, const Rect& changed) {
  if (from.w <= 0 || from.h <= 0 || changed.empty()) return {};
  // Output pixel i reads source pixels first and first + 1, first = floor((i + 0.5) * in / out - 0.5):
  // a change of sources [a, b) reaches the outputs whose first lies in [a - 1, b), taken a pixel wider.
  const auto reach = [](int a, int b, int in, int out) {
    const long long lo = std::max(0LL, (static_cast<long long>(a - 1) * out) / in - 1);
    const long long hi = std::min<long long>(out, (static_cast<long long>(b + 1) * out + in - 1) / in + 1);
    return std::pair<int, int>{static_cast<int>(lo), static_cast<int>(hi)};
  };
  const auto [x0, x1] = reach(changed.x, changed.right(), from.w, size.w);
  const auto [y0, y1] = reach(changed.y, changed.bottom(), from.h, size.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace fjv::pixels
