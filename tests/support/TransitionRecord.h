#pragma once
// What the transition tests read back from a started show: the raster copies in order, the
// ticks, the timer's state at each copy, and the pixels on the display.
#include <string>
#include <vector>

#include "platform/machine/Pixels.h"

#include "support/Harness.h"

namespace fjv::testing {

struct Blit {
  long long t = 0;
  std::string dst, src;
  int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
  bool timer_running = false;  // Timer1's state when the copy was made
};

// Every raster copy of the run, in order; only those onto `dst` when it is given.
inline std::vector<Blit> Blits(const Show& s, const std::string& dst = "") {
  std::vector<Blit> out;
  bool running = false;  // the show starts with the timer stopped
  for (const auto& e : s.trace.events()) {
    if (e.ev == "timer") running = e.flag("enabled");
    if (e.ev != "bitblt") continue;
    Blit b{e.t,
           e.str("dst"),
           e.str("src"),
           static_cast<int>(e.num("x")),
           static_cast<int>(e.num("y")),
           static_cast<int>(e.num("w")),
           static_cast<int>(e.num("h")),
           static_cast<int>(e.num("sx")),
           static_cast<int>(e.num("sy")),
           running};
    if (dst.empty() || b.dst == dst) out.push_back(b);
  }
  return out;
}

inline std::size_t Ticks(const Show& s) { return s.Named("tick").size(); }

// A show with the display box visible, as an in-scene makes it, and a pattern in Picture2.
struct EffectShow : Show {
  explicit EffectShow(platform::HeadlessOptions options = {}) : Show(std::move(options)) {
    st.form1.Picture1.SetVisible(true);
    st.form1.Picture2.SetPicture(PatternPicture(641, 481, 2));
  }
  static platform::Surface Source() { return Pattern(641, 481, 2); }
};

// True when pixel column `col` of `a` equals column `src_col` of `b` over all rows.
inline bool SameColumn(const platform::Surface& a, int col, const platform::Surface& b, int src_col) {
  for (int y = 0; y < a.height(); ++y)
    if (a.pixel(col, y) != b.pixel(src_col, y)) return false;
  return true;
}
inline bool SameRow(const platform::Surface& a, int row, const platform::Surface& b, int src_row) {
  for (int x = 0; x < a.width(); ++x)
    if (a.pixel(x, row) != b.pixel(x, src_row)) return false;
  return true;
}
inline bool ColumnIs(const platform::Surface& a, int col, platform::Color c) {
  for (int y = 0; y < a.height(); ++y)
    if (a.pixel(col, y) != c) return false;
  return true;
}
inline bool RowIs(const platform::Surface& a, int row, platform::Color c) {
  for (int x = 0; x < a.width(); ++x)
    if (a.pixel(x, row) != c) return false;
  return true;
}

}  // namespace fjv::testing
