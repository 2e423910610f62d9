// A copy that repeats the last copy between two surfaces writes only what the source changed
// since, and says so: the pixels must come out as a plain copy leaves them, whatever either side
// did in between.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/machine/Pixels.h"

#include "support/Harness.h"

namespace fjv::platform {
namespace {

using testing::FirstDifference;
using testing::Pattern;

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kNavy = Rgb(0, 0, 128);

// How many times each pixel of a w x h surface lies in the given rectangles.
std::vector<int> Coverage(int w, int h, const std::vector<Rect>& rects) {
  std::vector<int> n(static_cast<std::size_t>(w) * h);
  for (const Rect& r : rects)
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) ++n[static_cast<std::size_t>(y) * w + x];
  return n;
}

// A plain copy, from a surface with no history of its own.
void PlainCopy(Surface& dst, const Surface& src, const Rect& from, Point to) {
  const Surface fresh = src;
  dst.Copy(fresh, from, to);
}

struct Case {
  const char* what;
  // Done between the two copies of the buffer's whole 20 x 10 to (5, 5) of the screen.
  std::function<void(Surface& buffer, Surface& screen, Surface& other)> between;
  Rect second_from;
  std::vector<Rect> written;  // what the second copy writes, on the screen
};

TEST(RepeatedCopy, WritesOnlyWhatTheSourceChangedAndLeavesThePixelsOfAPlainCopy) {
  const Rect whole{0, 0, 20, 10};
  const Rect placed{5, 5, 20, 10};
  const Case cases[] = {
      {"nothing changed: nothing written", [](Surface&, Surface&, Surface&) {}, whole, {}},
      {"the buffer filled in part: that part",
       [](Surface& b, Surface&, Surface&) {
         b.Fill({3, 2, 4, 4}, kRed);
       },
       whole,
       {{8, 7, 4, 4}}},
      {"two parts written: the rectangle around both",
       [](Surface& b, Surface&, Surface&) {
         b.set_pixel(1, 1, kRed);
         b.set_pixel(4, 6, kNavy);
       },
       whole,
       {{6, 6, 4, 6}}},
      {"a part copied within the buffer: that part",
       [](Surface& b, Surface&, Surface&) {
         b.Copy(b, {0, 0, 5, 5}, {10, 2});
       },
       whole,
       {{15, 7, 5, 5}}},
      {"the buffer written through its pixels: all of it",
       [](Surface& b, Surface&, Surface&) { b.at(0, 0)[0] = kRed; },
       whole,
       {placed}},
      {"the buffer given another picture: all of it",
       [](Surface& b, Surface&, Surface&) { b = Pattern(20, 10, 9); },
       whole,
       {placed}},
      {"the screen written where the buffer lies: all of it",
       [](Surface&, Surface& s, Surface&) {
         s.Fill({24, 14, 3, 3}, kRed);
       },
       whole,
       {placed}},
      {"the screen written elsewhere: only the buffer's change",
       [](Surface& b, Surface& s, Surface&) {
         s.Fill({0, 0, 5, 5}, kRed);
         b.Fill({0, 0, 2, 2}, kNavy);
       },
       whole,
       {{5, 5, 2, 2}}},
      {"the buffer copied elsewhere in between: all of it",
       [](Surface& b, Surface&, Surface& o) {
         o.Copy(b, {0, 0, 20, 10}, {0, 0});
       },
       whole,
       {placed}},
      {"a part of it, unchanged: nothing", [](Surface&, Surface&, Surface&) {}, {2, 3, 6, 4}, {}},
      {"a part of it, all changed: that part",
       [](Surface& b, Surface&, Surface&) { b.Fill(kRed); },
       {10, 0, 10, 10},
       {{15, 5, 10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same operations on a second set, whose copies are all plain ones.
    Surface buffer = Pattern(20, 10, 3), screen = Surface::Blank(40, 30, kBlack),
            other = Surface::Blank(20, 10, kBlack);
    Surface plain_buffer = buffer, want = screen, plain_other = other;
    const Point to{5 + c.second_from.x, 5 + c.second_from.y};
    screen.Copy(buffer, whole, {5, 5});
    PlainCopy(want, plain_buffer, whole, {5, 5});
    c.between(buffer, screen, other);
    c.between(plain_buffer, want, plain_other);
    const Surface::Written w = screen.Copy(buffer, c.second_from, to);
    PlainCopy(want, plain_buffer, c.second_from, to);
    EXPECT_EQ(FirstDifference(screen, want), "");
    EXPECT_EQ(Coverage(40, 30, {w.begin(), w.end()}), Coverage(40, 30, c.written));
  }
}

TEST(RepeatedCopy, ABufferThatLetsGoOfItsPixelsHasChangedAllOver) {
  // A surface that grows keeps no pixels once filled whole: that fill is a change too.
  Surface buffer = Surface::Blank(20, 10, kBlack);
  buffer.Draw(Pattern(20, 10, 3), {0, 0});
  Surface screen = Surface::Blank(40, 30, kBlack);
  screen.Copy(buffer, {0, 0, 20, 10}, {5, 5});
  buffer.Fill(kRed);
  const Surface::Written w = screen.Copy(buffer, {0, 0, 20, 10}, {5, 5});
  EXPECT_EQ(Coverage(40, 30, {w.begin(), w.end()}), Coverage(40, 30, {{5, 5, 20, 10}}));
  EXPECT_EQ(screen.pixel(5, 5), kRed);
  EXPECT_EQ(screen.pixel(24, 14), kRed);
}

TEST(RepeatedCopy, AGrowingRectangleWritesOnlyWhatIsNew) {
  // A corner that grows over the screen, the picture in place: each copy brings only the band
  // that the one before did not.
  const Surface picture = Pattern(30, 20, 2);
  Surface screen = Surface::Blank(30, 20, kNavy);
  Rect last{};
  for (int i = 1; i <= 5; ++i) {
    const Rect corner{30 - 6 * i, 0, 6 * i, 4 * i};
    const Surface::Written w = screen.Copy(picture, corner, {corner.x, corner.y});
    Rect band[4];
    const int n = pixels::Subtract(corner, last, band);
    EXPECT_EQ(Coverage(30, 20, {w.begin(), w.end()}), Coverage(30, 20, {band, band + n})) << "step " << i;
    last = corner;
  }
  EXPECT_EQ(FirstDifference(screen, picture), "");
}

TEST(RepeatedCopy, AnyMixOfWritesAndCopiesLeavesThePixelsOfPlainCopies) {
  // The same operations on two sets of surfaces, one of which copies only from surfaces with
  // no history: every pixel alike after every step.
  std::mt19937 random(20261225);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto rect = [&](int w, int h) {
    const int x = pick(w), y = pick(h);
    return Rect{x, y, 1 + pick(w - x), 1 + pick(h - y)};
  };
  const Point offsets[] = {{0, 0}, {3, 2}, {-2, 1}};
  const Color colours[] = {kRed, kNavy, kBlack};
  Surface a = Pattern(16, 12, 1), b = Surface::Blank(16, 12, kBlack), c = Surface::Blank(16, 12, kNavy);
  Surface ra = a, rb = b, rc = c;
  int partial = 0;
  for (int step = 0; step < 3000; ++step) {
    const int op = pick(9);
    // Now and then all of it: a surface that grows lets its pixels go when filled whole.
    const Rect r = pick(5) == 0 ? Rect{0, 0, 16, 12} : rect(16, 12);
    const Color colour = colours[pick(3)];
    Surface* pairs[][2] = {{&a, &ra}, {&b, &rb}, {&c, &rc}};
    auto& [s, rs] = pairs[pick(3)];
    switch (op) {
      case 0: s->Fill(r, colour), rs->Fill(r, colour); break;
      case 1: s->set_pixel(r.x, r.y, colour), rs->set_pixel(r.x, r.y, colour); break;
      case 2: s->Copy(*s, {0, 0, r.w, r.h}, {r.x, r.y}), rs->Copy(*rs, {0, 0, r.w, r.h}, {r.x, r.y}); break;
      case 3: *s = Pattern(16, 12, static_cast<unsigned>(step)), *rs = *s; break;
      default: {
        // Copies between the pairs, mostly from the buffer to the screen, with few places so
        // that they repeat.
        auto& [to, rto] = pairs[op < 7 ? 1 : pick(3)];
        auto& [from, rfrom] = pairs[op < 7 ? 0 : pick(3)];
        const Point d = offsets[pick(3)];
        Rect part = r.intersected(Rect{0, 0, 16, 12}.translated(-d.x, -d.y));
        if (op == 4) part = Rect{0, 0, 16, 12}.intersected(Rect{0, 0, 16, 12}.translated(-d.x, -d.y));
        if (part.empty() || from == to) break;
        const Surface::Written w = to->Copy(*from, part, {part.x + d.x, part.y + d.y}, op == 5 ? to->bounds() : Rect{});
        PlainCopy(*rto, *rfrom, part, {part.x + d.x, part.y + d.y});
        int area = 0;
        for (const Rect& p : w) area += p.w * p.h;
        if (area < part.w * part.h) ++partial;
        break;
      }
    }
    ASSERT_EQ(FirstDifference(a, ra), "") << "step " << step;
    ASSERT_EQ(FirstDifference(b, rb), "") << "step " << step;
    ASSERT_EQ(FirstDifference(c, rc), "") << "step " << step;
  }
  // The mix must have taken the short way often, or it has shown nothing.
  EXPECT_GT(partial, 100);
}

}  // namespace
}  // namespace fjv::platform
