// Surfaces that store only what was written on them: every operation must leave the same pixels
// as on a surface stored whole, while the stored part stays as small as the writes allow.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/machine/Pixels.h"

#include "support/Harness.h"

namespace fjv::platform {
namespace {

using testing::FirstDifference;
using testing::Pattern;

// Replays the same writes on a partly stored surface and on a whole one, then asks for equal
// pixels and an exact stored rectangle. The cases hold closures, so one list of operations serves
// both surfaces from the same start. Later tests look at the memory behind the pixels: sharing
// between copies until one is written, blocks taken from a supplied PixelMemory, and how often it
// is asked. The last test checks rectangle subtraction by itself, through overlaps and areas.
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kNavy = Rgb(0, 0, 128);

// Stored rectangles are compared as this text, so a failure prints the four numbers. It also makes
// the check strict: an empty stored part must be {0, 0, 0, 0}, not merely have no width.
std::string Str(const Rect& r) {
  return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
         std::to_string(r.h) + "}";
}

struct Case {
  const char* what;
  std::function<void(Surface&)> ops;  // done alike to a blank surface and to one stored whole
  Rect stored;                        // what the blank one stores afterwards
};

TEST(BlankSurface, DoesWhatAWholeSurfaceDoesStoringOnlyWhatWasWritten) {
  const Surface picture = Pattern(12, 10, 5);
  // Stores {10, 5, 12, 10} of its 30 x 20 and leaves the rest to its navy fill, so one copy from
  // it can read both kinds of pixel.
  const Surface blank_picture = [&] {
    Surface s = Surface::Blank(30, 20, kNavy);
    s.Draw(picture, {10, 5});
    return s;
  }();
  // A box's part of its form: the raster copy makes room for all of it at the first copy.
  const Rect box{0, 0, 30, 25};
  const auto dc = [&](Surface& s) { return DeviceContext{&s, {0, 0}, box, nullptr}; };
  // The source arrives const, so SurfaceDc gets a local copy and the pictures that the cases share
  // stay as they are.
  const auto blit = [&](Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy) {
    Surface from = src;
    BitBlt(dc(dst), x, y, w, h, SurfaceDc(from), sx, sy, SRCCOPY);
  };
  const Case cases[] = {
      {"untouched reads as its fill", [](Surface&) {}, {}},
      {"filling with the fill colour stores nothing",
       [](Surface& s) {
         s.Fill({3, 3, 20, 10}, kNavy);
       },
       {}},
      {"one pixel", [](Surface& s) { s.set_pixel(7, 4, kRed); }, {7, 4, 1, 1}},
      {"a pixel of the fill colour stores nothing", [](Surface& s) { s.set_pixel(7, 4, kNavy); }, {}},
      {"writes outside the surface store nothing",
       [](Surface& s) {
         s.set_pixel(-1, 3, kRed);
         // Column 50 is the first one past a width of 50, so nothing of this fill is left after
         // clipping.
         s.Fill({50, 0, 5, 5}, kRed);
       },
       {}},
      {"growth keeps what was there",
       [&](Surface& s) {
         // The stored part is the rectangle around all writes: {2, 3, 12, 10} grows to {2, 3, 32,
         // 26} with the fill, then to {0, 3, 34, 37} with the pixel at the bottom left.
         s.Draw(picture, {2, 3});
         s.Fill({30, 25, 4, 4}, kRed);
         s.set_pixel(0, 39, kRed);
       },
       {0, 3, 34, 37}},
      {"a fill of another colour overlapping the stored part",
       [&](Surface& s) {
         s.Draw(picture, {5, 5});
         s.Fill({10, 0, 20, 8}, kRed);
       },
       {5, 0, 25, 15}},
      {"a fill of the fill colour over the stored part",
       [&](Surface& s) {
         s.Draw(picture, {5, 5});
         // Only the corner {5, 5, 5, 5} of the stored part is hit, so its rectangle stays; the
         // rest of the fill lands where the surface already reads navy and needs no storing.
         s.Fill({0, 0, 10, 10}, kNavy);
       },
       {5, 5, 12, 10}},
      {"a fill of the fill colour over all that is stored lets go of it",
       [&](Surface& s) {
         s.Draw(picture, {5, 5});
         s.Fill({4, 5, 14, 10}, kNavy);
       },
       {}},
      {"a whole fill lets go of everything",
       [&](Surface& s) {
         s.Draw(picture, {5, 5});
         s.Fill(kRed);
         // The fill colour is red by now, so navy, which needed no storing at the start, has to be
         // stored.
         s.set_pixel(1, 1, kNavy);
       },
       {1, 1, 1, 1}},
      {"a picture drawn partly off the edge",
       [&](Surface& s) {
         s.Draw(picture, {44, 35});
       },
       {44, 35, 6, 5}},
      {"drawing a blank surface copies its fill around its stored part",
       [&](Surface& s) {
         s.Draw(blank_picture, {0, 0});
       },
       {10, 5, 12, 10}},
      {"drawing a blank surface of another fill stores that fill",
       [&](Surface& s) {
         Surface red = Surface::Blank(6, 4, kRed);
         // The source stores nothing, yet its red differs from the navy here, so all 6 x 4 pixels
         // must be written out.
         s.Draw(red, {20, 30});
       },
       {20, 30, 6, 4}},
      {"raster copy from across a blank source's stored edge",
       [&](Surface& s) { blit(s, 1, 2, 20, 12, blank_picture, 4, 0); }, box},
      {"raster copy across the destination's stored edge",
       [&](Surface& s) {
         s.Draw(picture, {0, 0});
         blit(s, 6, 4, 12, 10, picture, 0, 0);
       },
       box},
      {"raster copy on itself, down and right across the stored edge",
       [&](Surface& s) {
         s.Draw(picture, {3, 3});
         // Source {0, 0, 16, 14} and destination {8, 6, 16, 14} overlap, with the destination
         // lower: copying rows from the top down would read rows already overwritten.
         BitBlt(dc(s), 8, 6, 16, 14, SurfaceDc(s), 0, 0, SRCCOPY);
       },
       box},
      {"raster copy on itself, up and left from outside the stored part",
       [&](Surface& s) {
         s.Draw(picture, {20, 20});
         // The box cuts the destination to {15, 15, 15, 10}. Storing the whole box beside the
         // picture at {20, 20, 12, 10} gives {0, 0, 32, 30}, and source columns 18 and 19 are read
         // from the fill.
         BitBlt(dc(s), 15, 15, 20, 20, SurfaceDc(s), 18, 22, SRCCOPY);
       },
       {0, 0, 32, 30}},
      {"reserving keeps every pixel and stores the rest as the fill",
       [&](Surface& s) {
         s.Draw(picture, {5, 5});
         s.Fill({20, 2, 3, 3}, kRed);
         // Before this the stored part is {5, 2, 18, 13}. On the whole surface the same call must
         // leave the stored part at its full bounds.
         s.Reserve({0, 0, 40, 30});
       },
       {0, 0, 40, 30}},
      {"resize smaller cuts the stored part",
       [&](Surface& s) {
         s.Draw(picture, {40, 30});
         s.Resize(45, 35, kNavy);
       },
       {40, 30, 5, 5}},
      {"resize larger in the fill colour keeps the stored part",
       [&](Surface& s) {
         s.Draw(picture, {40, 30});
         // The picture was cut to 10 x 10 at the old edge when drawn, and the added room does not
         // bring its last two columns back.
         s.Resize(80, 60, kNavy);
       },
       {40, 30, 10, 10}},
      {"resize larger in another colour",
       [&](Surface& s) {
         s.Draw(picture, {40, 30});
         // The old 50 x 40 still reads navy outside the picture while the new fill is red, so the
         // whole old area has to be stored.
         s.Resize(60, 50, kRed);
       },
       {0, 0, 50, 40}},
  };
  for (const Case& c : cases) {
    Surface blank = Surface::Blank(50, 40, kNavy);
    Surface whole(50, 40, kNavy);
    c.ops(blank);
    c.ops(whole);
    EXPECT_EQ(FirstDifference(blank, whole), "") << c.what;
    // Equality must go by what the surfaces read as, since the two usually store different
    // rectangles.
    EXPECT_TRUE(blank == whole) << c.what;
    EXPECT_EQ(Str(blank.stored()), Str(c.stored)) << c.what;
    EXPECT_EQ(whole.stored(), whole.bounds()) << c.what << ": a whole surface stays whole";
  }
}

TEST(BlankSurface, AWholePictureDrawnOnNothingSharesItsPixelsUntilWritten) {
  const Surface picture = Pattern(16, 12, 9);
  Surface image = Surface::Blank(16, 12, kBlack);
  image.Draw(picture, {0, 0});
  // (Reading through a writable surface would give it pixels of its own.)
  const Surface& shown = image;
  // `at` gives an address, so equality here means that both surfaces read the same block.
  EXPECT_EQ(shown.at(0, 0), picture.at(0, 0)) << "no second copy of the same pixels";
  image.set_pixel(3, 4, kRed);
  EXPECT_NE(shown.at(0, 0), picture.at(0, 0));
  EXPECT_EQ(image.pixel(3, 4), kRed);
  EXPECT_EQ(picture.pixel(3, 4), Pattern(16, 12, 9).pixel(3, 4)) << "the picture keeps its pixels";
  EXPECT_EQ(FirstDifference(picture, Pattern(16, 12, 9)), "");
}

TEST(BlankSurface, ACopyKeepsItsPixelsWhenTheOriginalIsWritten) {
  Surface a = Surface::Blank(20, 20, kBlack);
  a.Fill({2, 2, 5, 5}, kRed);
  const Surface b = a;
  a.Fill({3, 3, 2, 2}, kNavy);
  // Moves the surface up and left by one onto itself: (2, 2) takes the navy of (3, 3), and (1, 1)
  // turns red in `a` while `b` must still read black there.
  BitBlt(SurfaceDc(a), 0, 0, 10, 10, SurfaceDc(a), 1, 1, SRCCOPY);
  EXPECT_EQ(b.pixel(3, 3), kRed);
  EXPECT_EQ(b.pixel(1, 1), kBlack);
  EXPECT_EQ(a.pixel(2, 2), kNavy);
}

TEST(BlankSurface, WholeHasEveryPixelInMemory) {
  Surface s = Surface::Blank(20, 10, kNavy);
  s.Fill({4, 4, 3, 3}, kRed);
  const Surface w = s.Whole();
  EXPECT_EQ(w.stored(), w.bounds());
  EXPECT_EQ(FirstDifference(w, s), "");
  // The last pixel lies outside the red fill, so its navy had to be written into memory by Whole.
  EXPECT_EQ(w.row(9)[19], kNavy);
  EXPECT_EQ(w.row(5)[5], kRed);
}

// Hands out blocks of its own, as a display's shared memory would, and knows which are still held.
class Blocks final : public pixels::PixelMemory {
 public:
  explicit Blocks(bool refuse = false) : refuse_(refuse) {}
  std::shared_ptr<Color[]> Take(std::size_t count) override {
    ++taken_;
    // A refusal is counted too. The surface must then keep its pixels in other memory and still
    // read the same.
    if (refuse_) return nullptr;
    auto block = std::make_shared<Color[]>(count, Rgb(1, 2, 3));  // not what the surface must write
    sizes_[block.get()] = count;
    // The deleter holds the real block and strikes it off the list when the last user lets go. It
    // also holds `this`, so the Blocks object must outlive every block it hands out.
    return std::shared_ptr<Color[]>(block.get(), [this, block](Color* p) { sizes_.erase(p); });
  }
  // How many pixels the block starting at `p` has, 0 when `p` starts none of ours still held.
  std::size_t SizeAt(const Color* p) const { return sizes_.contains(p) ? sizes_.at(p) : 0; }
  std::size_t held() const { return sizes_.size(); }
  std::size_t taken() const { return taken_; }

 private:
  bool refuse_;
  std::size_t taken_ = 0;
  // Keyed by the first pixel of a block: an address further inside finds nothing, so a hit in
  // SizeAt also shows that the stored part starts its block.
  std::map<const Color*, std::size_t> sizes_;
};

TEST(BlankSurface, GivenMemoryHoldsExactlyWhatItStores) {
  const Surface picture = Pattern(12, 10, 5);
  struct MemoryCase {
    const char* what;
    std::function<void(Surface&)> ops;
  };
  const MemoryCase cases[] = {
      {"a fill",
       [](Surface& s) {
         s.Fill({3, 2, 5, 4}, kRed);
       }},
      {"a whole picture drawn on nothing, not shared",
       [&](Surface& s) {
         // Sharing the picture's own pixels would leave the given memory without a block, and
         // SizeAt would answer 0.
         s.Draw(picture, {4, 3});
       }},
      {"grown by a second write",
       [&](Surface& s) {
         s.Draw(picture, {4, 3});
         // The stored part grows from 120 pixels to {4, 3, 22, 16}, which is 352, so a larger
         // block is needed and the first must be given back.
         s.set_pixel(25, 18, kRed);
       }},
      {"written while a copy looks at it",
       [&](Surface& s) {
         s.Draw(picture, {0, 0});
         // The copy keeps the old pixels alive during the write and ends with this closure, so one
         // block is left when the held ones are counted.
         const Surface look = s;
         s.set_pixel(2, 2, kRed);
         EXPECT_EQ(look.pixel(2, 2), picture.pixel(2, 2));
       }},
      {"resized",
       [&](Surface& s) {
         s.Draw(picture, {4, 3});
         s.Resize(20, 15, kNavy);
       }},
      // Growing leaves unset only what is written next: each of these writes what it grows to.
      {"reserved around what it stores",
       [&](Surface& s) {
         s.Draw(picture, {4, 3});
         s.Reserve({0, 0, 30, 20});
       }},
      {"grown by a fill of another colour across its edge",
       [&](Surface& s) {
         s.Draw(picture, {4, 3});
         // The stored part becomes {4, 3, 21, 15}. A pixel such as (20, 4) is in neither the
         // picture nor the fill and must be set to navy, or the block's initial colour would show.
         s.Fill({10, 8, 15, 10}, kRed);
       }},
      {"grown by a copy across its edge",
       [&](Surface& s) {
         s.Fill({2, 2, 3, 3}, kRed);
         s.Draw(picture, {9, 6});
       }},
      {"a raster copy into a box larger than the copy",
       [&](Surface& s) {
         Surface from = picture;
         s.set_pixel(1, 1, kRed);
         BitBlt({&s, {0, 0}, {0, 0, 30, 20}, nullptr}, 5, 4, 12, 10, SurfaceDc(from), 0, 0, SRCCOPY);
       }},
      {"grown by a raster copy of itself across its edge",
       [&](Surface& s) {
         s.Draw(picture, {3, 3});
         BitBlt(SurfaceDc(s), 10, 8, 16, 12, SurfaceDc(s), 0, 0, SRCCOPY);
       }},
  };
  for (const auto& c : cases) {
    for (const bool refuse : {false, true}) {
      auto memory = std::make_shared<Blocks>(refuse);
      Surface s = Surface::Blank(30, 20, kNavy, memory);
      Surface plain = Surface::Blank(30, 20, kNavy);
      c.ops(s);
      c.ops(plain);
      EXPECT_EQ(FirstDifference(s, plain), "") << c.what << (refuse ? ", memory refused" : "");
      EXPECT_EQ(Str(s.stored()), Str(plain.stored())) << c.what;
      const Surface& shown = s;
      const Rect r = shown.stored();
      // Pixels and stored rectangle must match even when memory is refused, but there is no block
      // to examine then.
      if (refuse) continue;
      EXPECT_EQ(memory->SizeAt(shown.at(r.x, r.y)), static_cast<std::size_t>(r.w) * r.h)
          << c.what << ": the stored pixels lie in one block of the given memory, of their size";
      EXPECT_EQ(memory->held(), 1u) << c.what << ": blocks no longer stored in are given back";
    }
  }
  EXPECT_EQ(picture, Pattern(12, 10, 5)) << "the picture drawn keeps its pixels";
}

TEST(BlankSurface, TakesMemoryOnlyForWhatItKeeps) {
  // Each step writes the box's first pixels or writes over them: memory is taken once, for the
  // whole box, and never for a copy that leaves only the fill colour.
  auto memory = std::make_shared<Blocks>();
  Surface s = Surface::Blank(60, 40, kNavy, memory);
  const Rect box{5, 5, 40, 30};
  const DeviceContext dc{&s, {0, 0}, box, nullptr};
  Surface nothing = Surface::Blank(40, 30, kNavy);
  BitBlt(dc, 5, 5, 40, 30, SurfaceDc(nothing), 0, 0, SRCCOPY);
  EXPECT_EQ(memory->taken(), 0u) << "a copy of the fill alone";
  EXPECT_TRUE(s.stored().empty());
  Surface picture = Pattern(40, 30, 7);
  // Each step starts 3 further right and is 3 narrower, so all four end at the box's right edge, x
  // = 45, and the picture's first column moves through x = 5, 8, 11 and 14.
  for (int step = 0; step < 4; ++step)
    BitBlt(dc, 5 + 3 * step, 5, 40 - 3 * step, 30, SurfaceDc(picture), 0, 0, SRCCOPY);
  EXPECT_EQ(memory->taken(), 1u);
  EXPECT_EQ(s.stored(), box);
  EXPECT_EQ(s.pixel(5, 5), picture.pixel(0, 0));
  EXPECT_EQ(s.pixel(14, 5), picture.pixel(0, 0)) << "the last step's copy";
  // Step 2 starts at x = 11, so x = 13 shows picture column 2; step 3 starts at 14 and leaves it
  // alone.
  EXPECT_EQ(s.pixel(13, 5), picture.pixel(2, 0)) << "the step before it";
}

TEST(Subtract, LeavesThePartsOutside) {
  struct Cut {
    Rect a, b;
    int parts;
  };
  const Cut cuts[] = {
      {{0, 0, 10, 10}, {3, 3, 4, 4}, 4},     {{0, 0, 10, 10}, {0, 0, 10, 10}, 0}, {{0, 0, 10, 10}, {20, 20, 3, 3}, 1},
      {{0, 0, 10, 10}, {-5, -5, 10, 20}, 1}, {{0, 0, 10, 10}, {0, 5, 10, 10}, 1}, {{0, 0, 0, 10}, {0, 0, 5, 5}, 0},
  };
  for (const Cut& c : cuts) {
    // Four is the most there can be: one part for each side of a hole in the middle.
    Rect out[4];
    const int n = Subtract(c.a, c.b, out);
    EXPECT_EQ(n, c.parts) << Str(c.a) << " - " << Str(c.b);
    // Together with the overlap, the parts cover `a` once.
    long long area = static_cast<long long>(c.a.intersected(c.b).w) * c.a.intersected(c.b).h;
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(out[i].intersected(c.b).empty());
      EXPECT_EQ(out[i].intersected(c.a), out[i]);
      for (int j = 0; j < i; ++j) EXPECT_TRUE(out[i].intersected(out[j]).empty());
      area += static_cast<long long>(out[i].w) * out[i].h;
    }
    // Parts that lie inside `a`, miss `b` and do not overlap can reach this sum only if nothing is
    // left out: for the first cut, 16 of overlap and 84 around it make 100.
    EXPECT_EQ(area, c.a.empty() ? 0 : static_cast<long long>(c.a.w) * c.a.h);
  }
}

}  // namespace
}  // namespace fjv::platform
