// The list of changed rectangles: what is added stays covered, no pixel is listed twice, parts
// that lie apart stay apart, and a form hands its window the parts its copies changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Runtime.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using pixels::Rect;
using pixels::RectList;

// Adds rectangles to a RectList and checks it against a plain set of pixels, where a repeated
// pixel counts once, so a larger listed area reveals an overlap. Fixed cases settle when
// rectangles join, and random ones from a fixed seed test the limit on their number. The last test
// follows the changes through a form: raster copies into a picture box, a yield, then the
// rectangles that reach a recording backend.
std::set<std::pair<int, int>> Pixels(const std::vector<Rect>& rects) {
  std::set<std::pair<int, int>> out;
  for (const Rect& r : rects)
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) out.insert({x, y});
  return out;
}

// Counts a pixel once for each rectangle that holds it, unlike Pixels.
long long ListedArea(const RectList& l) {
  long long a = 0;
  for (const Rect& r : l.rects()) a += static_cast<long long>(r.w) * r.h;
  return a;
}

// Every pixel added is listed, and listed once.
void ExpectCoversOnce(const RectList& l, const std::vector<Rect>& added) {
  const auto want = Pixels(added);
  const std::vector<Rect> listed(l.rects().begin(), l.rects().end());
  const auto got = Pixels(listed);
  // Only lost pixels fail here; extra ones are allowed, because joining two rectangles may take in
  // pixels that nobody added.
  for (const auto& p : want) ASSERT_TRUE(got.count(p)) << "pixel " << p.first << "," << p.second << " lost";
  EXPECT_EQ(ListedArea(l), static_cast<long long>(got.size())) << "a pixel is listed twice";
}

TEST(RectList, KeepsApartWhatLiesApartAndJoinsWhatTouches) {
  struct Case {
    const char* what;
    std::vector<Rect> add;
    std::size_t rects;  // how many the list holds after
    // A join keeps the rectangle around both: {0, 0, 10, 10} and {5, 5, 10, 10} cover 175 pixels,
    // but the list then holds 15 x 15 = 225.
    long long area;     // and how many pixels they hold
  };
  const Case cases[] = {
      {"one", {{5, 5, 10, 10}}, 1, 100},
      {"empty ones are dropped", {{5, 5, 0, 10}, {1, 1, 3, -2}}, 0, 0},
      {"columns apart", {{0, 0, 2, 100}, {10, 0, 2, 100}, {20, 0, 2, 100}}, 3, 600},
      {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 1, 200},
      {"one above the other", {{0, 0, 10, 10}, {0, 10, 10, 10}}, 1, 200},
      {"corners meet only", {{0, 0, 10, 10}, {10, 10, 10, 10}}, 2, 200},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1, 225},
      {"the same twice", {{3, 3, 4, 4}, {3, 3, 4, 4}}, 1, 16},
      {"a bridge joins two", {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, 1, 300},
      {"a merge that reaches a third", {{0, 0, 4, 4}, {0, 6, 4, 4}, {4, 0, 2, 10}}, 1, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectList l;
    for (const Rect& r : c.add) l.Add(r);
    EXPECT_EQ(l.rects().size(), c.rects);
    EXPECT_EQ(ListedArea(l), c.area);
    ExpectCoversOnce(l, c.add);
  }
}

TEST(RectList, ManyScatteredPartsStayCoveredOnceWithinTheLimit) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> pos(0, 300), size(1, 12);
  for (int round = 0; round < 20; ++round) {
    RectList l;
    std::vector<Rect> added;
    for (int i = 0; i < 120; ++i) {
      const Rect r{pos(rng), pos(rng), size(rng), size(rng)};
      added.push_back(r);
      l.Add(r);
    }
    EXPECT_LE(l.rects().size(), RectList::kMaxRects);
    ExpectCoversOnce(l, added);
    for (std::size_t i = 0; i < l.rects().size(); ++i)
      for (std::size_t j = i + 1; j < l.rects().size(); ++j) EXPECT_FALSE(pixels::Touch(l.rects()[i], l.rects()[j]));
  }
}

// A backend that notes what each presenting sends.
class Recording : public platform::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void PresentRects(platform::WindowId id, const platform::Surface& client, std::span<const Rect> dirty) override {
    // The span only views the caller's rectangles, so they are copied to outlast the call.
    sent.emplace_back(dirty.begin(), dirty.end());
    HeadlessBackend::PresentRects(id, client, dirty);
  }
  std::vector<std::vector<Rect>> sent;
};

TEST(RectList, AFormShowsEachCopysRectangleOnceAtTheNextYield) {
  Recording backend(testing::Headless());
  platform::Trace trace;
  platform::Runtime rt(backend, {"/S"}, trace);
  platform::Form form(
      rt, "F",
      {.back_color = platform::kBlack, .width = 400 * 15, .height = 300 * 15, .style = platform::WindowStyle::Saver});
  // Sizes are given at 15 units to a pixel, which puts the box at pixel (10, 20) of the form; the
  // expected rectangles are shifted by that much.
  platform::PictureBox box(form, "P", {.left = 15 * 10, .top = 15 * 20, .width = 15 * 300, .height = 15 * 200});
  form.Show();
  rt.DoEvents();
  // Drops what the first showing sent, so that only the copies below are counted.
  backend.sent.clear();

  platform::Surface src = testing::Pattern(300, 200, 3);
  // Two narrow columns far apart, as a wipe's step draws them, then one beside the first.
  const std::vector<Rect> copies{{0, 0, 4, 200}, {200, 0, 4, 200}, {4, 0, 4, 200}};
  for (const Rect& c : copies)
    platform::BitBlt(box.hDC(), c.x, c.y, c.w, c.h, platform::SurfaceDc(src), c.x, c.y, platform::SRCCOPY);
  rt.DoEvents();
  ASSERT_EQ(backend.sent.size(), 1u) << "the copies were not sent together";
  std::vector<Rect> got = backend.sent[0];
  // The order within the list is not under test, so sorting by x gives the comparison a fixed one.
  std::sort(got.begin(), got.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
  // The columns at x = 0 and x = 4 touch and arrive as one, 8 wide, while the one at 200 stays
  // separate and lands at 210.
  EXPECT_EQ(got, (std::vector<Rect>{{10, 20, 8, 200}, {210, 20, 4, 200}}));
  for (const Rect& c : copies) EXPECT_EQ(backend.screen().pixel(10 + c.x, 20 + c.y), src.pixel(c.x, c.y));

  // Nothing changed: nothing is sent.
  rt.DoEvents();
  EXPECT_EQ(backend.sent.size(), 1u);
}

}  // namespace
}  // namespace fjv
