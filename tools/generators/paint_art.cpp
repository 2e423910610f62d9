// paint_art: paints FJORDVUE's pictures procedurally and writes them as BMP files.
//
//   paint_art OUTPUT_DIR
//
// Writes the five show pictures 01cs01.bmp .. 01cs05.bmp (641 x 481, 24-bit),
// the setup dialog's picture setup.bmp (121 x 89, 8-bit palettized) and the
// program icon icon.bmp (32 x 32, 8-bit with the 16 classic VGA colours).
// Every random choice comes from fixed seeds, so each run writes the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/Scale.h"

namespace {

// A palette entry, in the order the program's pictures give it.
struct Color {
  // Eight bits a channel. Both palettes set a to 255, and SaveBmp writes the four in the order b,
  // g, r, a.
  std::uint8_t r, g, b, a;
};

// ---------------------------------------------------------------- basics

struct Rgb {
  // Channels run nominally from 0 to 1 but may exceed 1 while a picture is painted, since glows
  // are added up. They are cut to range when they are turned into bytes.
  float r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
// t is not clamped here: 0 gives a, 1 gives b, and a value outside that range extrapolates.
// Canvas::Blend clamps before it calls this.
Rgb Mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
// The edges may be given in falling order, which turns the ramp round: SmoothStep(17, 15, d) is 0
// at d = 17, 0.5 at 16 and 1 at 15. Equal edges would divide by zero.
float SmoothStep(float e0, float e1, float v) { return Smooth(Clamp01((v - e0) / (e1 - e0))); }

// Unsigned arithmetic wraps the same way everywhere, which keeps the pictures repeatable. Zero
// hashes to zero, so callers mix in a constant or a seed first. Changing any constant here changes
// every picture that uses noise or random placing.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Hashes one lattice point to a repeatable value. Negative coordinates are fine, because their
// conversion to unsigned is defined to wrap.
float Hash01(std::int32_t i, std::int32_t j, std::uint32_t seed) {
  std::uint32_t h = Hash(static_cast<std::uint32_t>(i) * 0x9E3779B1U ^
                         Hash(static_cast<std::uint32_t>(j) + seed * 0x85EBCA77U));
  // Keeping the top 24 bits lets a float hold the number exactly, so the largest result is
  // 16777215 / 16777216 and never 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// Small deterministic generator for placing stars, ripples, rain and so on.
class Random {
 public:
  // Equal seeds give equal sequences. Each call to Next moves the state on, so adding, removing or
  // reordering a draw in a painter changes everything it places afterwards.
  explicit Random(std::uint32_t seed) : state_(seed) {}
  float Next() {
    // The added constant moves the state off zero, which Hash would otherwise return unchanged for
    // ever.
    state_ = Hash(state_ + 0x6D2B79F5U);
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// Blends the hashed values of the two whole numbers around x. For x = 2.25 the weight is
// Smooth(0.25) = 0.15625, so the result is 0.84375 of point 2 and 0.15625 of point 3.
float ValueNoise1(float x, std::uint32_t seed) {
  // floor, not a plain cast, which would round negative x towards zero and take t out of the range
  // 0 to 1.
  float fx = std::floor(x);
  std::int32_t i = static_cast<std::int32_t>(fx);
  float t = Smooth(x - fx);
  return Hash01(i, 0, seed) * (1.0f - t) + Hash01(i + 1, 0, seed) * t;
}

// The same blend in two directions: first along x on the lattice rows above and below the point,
// then between those two results along y.
float ValueNoise2(float x, float y, std::uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  std::int32_t i = static_cast<std::int32_t>(fx), j = static_cast<std::int32_t>(fy);
  float tx = Smooth(x - fx), ty = Smooth(y - fy);
  float top = Hash01(i, j, seed) * (1 - tx) + Hash01(i + 1, j, seed) * tx;
  float bottom = Hash01(i, j + 1, seed) * (1 - tx) + Hash01(i + 1, j + 1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

// Summed octaves of value noise, result in [0, 1].
float Fbm1(float x, std::uint32_t seed, int octaves = 6) {
  // norm gathers the weights used, so dividing by it keeps the result in range for any positive
  // octave count. Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875.
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o, x *= 2.03f, amp *= 0.5f) {
    // Each octave has its own seed, so the finer layers are not shrunken copies of the first.
    sum += amp * ValueNoise1(x, seed + static_cast<std::uint32_t>(o) * 101U);
    norm += amp;
  }
  return sum / norm;
}

float Fbm2(float x, float y, std::uint32_t seed, int octaves = 5) {
  float sum = 0, amp = 0.5f, norm = 0;
  // The factor of 2.01 keeps the lattice lines of successive octaves from falling on top of each
  // other, as they would at exactly 2.
  for (int o = 0; o < octaves; ++o, x *= 2.01f, y *= 2.01f, amp *= 0.5f) {
    sum += amp * ValueNoise2(x, y, seed + static_cast<std::uint32_t>(o) * 131U);
    norm += amp;
  }
  return sum / norm;
}

// Where pixel (x, y) of a picture `w` pixels wide is in its row-by-row storage.
std::size_t Index(int x, int y, int w) {
  // The casts come before the product, so it is computed in size_t. Index(0, h, w) is the number
  // of pixels, which callers use as the storage size: 641 x 481 gives 308321.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

// The picture being painted, row by row from the top. Painters change it in place, so each one
// sees and covers what the earlier ones left.
struct Canvas {
  int w, h;
  std::vector<Rgb> px;
  Canvas(int width, int height) : w(width), h(height), px(Index(0, height, width)) {}
  // There is no bounds check, so x must be in 0 to w - 1 and y in 0 to h - 1. Painters that may
  // run over the edge go through Blend or Add.
  Rgb& At(int x, int y) { return px[Index(x, y, w)]; }
  // Outside the picture the nearest edge pixel is repeated. PaintWater needs this when its
  // sideways wobble reaches past the left or right edge.
  Rgb AtClamped(int x, int y) const { return px[Index(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1), w)]; }
  // Pixels outside are dropped and t is clamped, so callers may pass shapes that hang over the
  // edge and weights below 0 or above 1.
  void Blend(int x, int y, Rgb c, float t) {
    if (x >= 0 && y >= 0 && x < w && y < h) At(x, y) = Mix(At(x, y), c, Clamp01(t));
  }
  // Adds light without a ceiling, so overlapping glows keep their full sum until the picture is
  // saved.
  void Add(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) At(x, y) = At(x, y) + c;
  }
};

Rgb Rgb8(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

// ---------------------------------------------------------------- sky

void PaintSky(Canvas& c, int horizon, Rgb top, Rgb middle, Rgb bottom) {
  // Rows from the horizon down stay as they are; the pictures rely on PaintWater to fill them
  // later.
  for (int y = 0; y < horizon; ++y) {
    float t = static_cast<float>(y) / static_cast<float>(horizon);
    // Two eased ramps meet at the middle colour when t is 0.55, which is row 165 for a horizon at
    // 300.
    Rgb col = t < 0.55f ? Mix(top, middle, Smooth(t / 0.55f)) : Mix(middle, bottom, Smooth((t - 0.55f) / 0.45f));
    for (int x = 0; x < c.w; ++x) c.At(x, y) = col;
  }
}

void PaintSun(Canvas& c, float sx, float sy, float radius, Rgb core, Rgb glow, float glow_size) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      float d = std::hypot(static_cast<float>(x) - sx, static_cast<float>(y) - sy);
      // The halo has no cut-off and touches the whole canvas. It is 0.55 at the centre and falls
      // to about 0.20 at glow_size pixels.
      float halo = std::exp(-d / glow_size) * 0.55f;
      c.Add(x, y, glow * halo);
      // The disc is blended over the halo with an edge two pixels wide. Its colour includes glow *
      // 0.55, the amount of glow the halo has at the centre.
      c.Blend(x, y, core + glow * 0.55f, SmoothStep(radius + 1.0f, radius - 1.0f, d));
    }
}

void PaintClouds(Canvas& c, int bottom, Rgb lit, Rgb shade, float cover, float stretch, std::uint32_t seed) {
  for (int y = 0; y < bottom; ++y)
    for (int x = 0; x < c.w; ++x) {
      float n = Fbm2(static_cast<float>(x) / (90.0f * stretch), static_cast<float>(y) / 45.0f, seed);
      // cover sets how much noise counts as cloud: at 0.42 clouds begin where n is 0.58 and are
      // solid from 0.83.
      float density = SmoothStep(1.0f - cover, 1.0f - cover + 0.25f, n);
      // The same noise, read six pixels higher. A high value means thick cloud lies above this
      // pixel, so it is drawn as a shaded underside.
      float under = Fbm2(static_cast<float>(x) / (90.0f * stretch), static_cast<float>(y - 6) / 45.0f, seed);
      Rgb col = Mix(lit, shade, SmoothStep(0.45f, 0.9f, under) * 0.7f);
      // Clouds have full weight down to 60 percent of bottom and thin out to nothing at bottom:
      // for 200, from row 120 to row 200.
      float fade = SmoothStep(static_cast<float>(bottom), static_cast<float>(bottom) * 0.6f, static_cast<float>(y));
      c.Blend(x, y, col, density * fade);
    }
}

void PaintStars(Canvas& c, int bottom, int count, std::uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    int x = static_cast<int>(rnd.Range(0, static_cast<float>(c.w)));
    int y = static_cast<int>(rnd.Range(0, static_cast<float>(bottom)));
    float b = rnd.Next();
    // Cubing makes most stars faint. The result lies between 0.25 and 1, and about one star in ten
    // passes the 0.8 needed for the cross below.
    b = 0.25f + 0.75f * b * b * b;
    Rgb star = Mix(Rgb8(200, 210, 255), Rgb8(255, 240, 210), rnd.Next()) * b;
    c.Add(x, y, star);
    if (b > 0.8f) {
      // Arms that leave the picture are dropped by Add, so stars on the border need no special
      // case.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.Add(x + dx, y + dy, star * 0.35f);
    }
  }
}

// Curtains of light: a folded lower edge with rays that fade upwards, green below and violet above.
void PaintAurora(Canvas& c, float base_y, float height, float wave, float intensity, std::uint32_t seed) {
  for (int x = 0; x < c.w; ++x) {
    float fx = static_cast<float>(x);
    float u0 = fx / static_cast<float>(c.w);
    float rays = 0.35f + 1.0f * Fbm1(fx / 6.0f, seed + 7U, 3);
    // The curtain's foot tilts by 120 pixels across the picture, from base_y + 60 at the left to
    // about base_y - 60 at the right, before the two waves are added.
    float edge = base_y - 120.0f * (u0 - 0.5f) +
                 wave * (std::sin(fx / 110.0f + 1.3f) + 0.3f * std::sin(fx / 47.0f + 0.4f));
    // The first two factors fade the curtain out towards both sides of the picture. Between a
    // quarter and 70 percent of the width they are both 1.
    float strength = SmoothStep(0.0f, 0.25f, u0) * SmoothStep(1.0f, 0.7f, u0) *
                     (0.5f + Fbm1(fx / 150.0f, seed + 3U, 3)) * rays * intensity;
    for (int y = 0; y < c.h; ++y) {
      float u = (edge - static_cast<float>(y)) / height;  // 0 at the lower edge, 1 at the top
      // Besides ending the curtain at its top, this keeps a negative base out of the pow below.
      if (u > 1.0f) continue;
      // Just below the edge the light starts at 0.5, and at the edge itself it is 0.45 + 0.55 = 1;
      // this jump draws the sharp lower hem. Below it, u * height is the distance in pixels, so
      // the glow fades at the same rate whatever the height.
      float profile = u < 0 ? 0.5f * std::exp(u * height / 5.0f)
                            : 0.45f * std::pow(1.0f - u, 1.5f) + 0.55f * std::exp(-u * 14.0f);
      // Skips light too weak to matter, which below the edge begins about 28 pixels down.
      if (profile < 0.002f) continue;
      Rgb col = Mix(Rgb8(60, 255, 140), Rgb8(190, 70, 240) * 1.6f, SmoothStep(0.12f, 0.6f, u));
      c.Add(x, y, col * (profile * strength * 0.85f));
    }
  }
}

// ---------------------------------------------------------------- mountains

struct Ridge {
  // Ridges are built by position, so the order of these fields is part of every call to
  // PaintRidge.
  float left, middle, right;  // crest height above the waterline at the left edge, centre and right edge
  float rough;                // height of the noisy peaks in pixels
  float freq;                 // how many big peaks across the picture
  Rgb lit, shade, foot;       // sunny slope, slope in shadow, forest or rock at the shore
  // A value far above the crest switches snow off; the sunset and rain pictures pass 999 and leave
  // both snow colours at black.
  float snow_line;            // height above the waterline where snow starts
  Rgb snow_lit, snow_shade;
  std::uint32_t seed;
};

float CrestHeight(const Ridge& r, float x, float width) {
  float u = x / width;
  // A parabola through the three heights: each term is 1 at its own place and 0 at the other two.
  // With 150, 110 and 165, a quarter of the way across gives 56.25 + 82.5 - 20.625 = 118.125.
  float shape = r.left * (u - 0.5f) * (u - 1.0f) * 2.0f - r.middle * u * (u - 1.0f) * 4.0f +
                r.right * u * (u - 0.5f) * 2.0f;
  float n = Fbm1(u * r.freq, r.seed);
  // Folding the noise about 0.5 turns its smooth middle crossings into pointed tops: 0.5 becomes
  // 1, and both 0 and 1 become 0.
  float sharp = 1.0f - std::fabs(2.0f * Fbm1(u * r.freq * 1.7f, r.seed + 55U, 5) - 1.0f);
  // The bracket stays between -0.5 and 0.5, so noise moves the crest by at most half of rough: 45
  // pixels either way for 90.
  return shape + r.rough * (0.65f * n + 0.35f * sharp - 0.5f);
}

// The crest line sampled once per pixel column, with a margin on both sides for the slope lookups.
class CrestLine {
 public:
  // Slope looks to both sides of a point that may itself have wandered sideways, so columns
  // outside the picture are needed too.
  static constexpr int kMargin = 256;
  CrestLine(const Ridge& r, int width) : heights_(static_cast<std::size_t>(width + 2 * kMargin)) {
    for (std::size_t i = 0; i < heights_.size(); ++i)
      heights_[i] = CrestHeight(r, static_cast<float>(i) - kMargin, static_cast<float>(width));
  }
  float At(float x) const {
    // The upper limit is the last entry but one, so that i + 1 below exists. A width of 641 stores
    // 1153 heights and stops at 1151. Beyond the margin the end heights are repeated, which reads
    // as level ground.
    float fx = std::clamp(x + kMargin, 0.0f, static_cast<float>(heights_.size() - 2));
    std::size_t i = static_cast<std::size_t>(fx);
    float t = fx - static_cast<float>(i);
    return heights_[i] * (1.0f - t) + heights_[i + 1] * t;
  }
  // Average steepness over a span: short spans follow the small crags, long spans the big shapes.
  float Slope(float x, float span) const { return (At(x + span) - At(x - span)) / (2.0f * span); }

 private:
  // Entry i holds the crest at x = i - kMargin, so picture column 0 is entry 256.
  std::vector<float> heights_;
};

// sun_side is -1 when the light comes from the left and +1 from the right.
void PaintRidge(Canvas& c, int waterline, const Ridge& r, float sun_side) {
  // Sampled once for the whole ridge, because the slope lookups below read it twice for each pixel
  // and the noise is costly.
  const CrestLine crest(r, c.w);
  for (int x = 0; x < c.w; ++x) {
    float fx = static_cast<float>(x);
    float top = crest.At(fx);
    // The crest is measured upwards from the waterline and rows count downwards, hence the
    // subtraction. Where the crest dips under the waterline the loop below does not run.
    int y_top = waterline - static_cast<int>(std::lround(top));
    for (int y = std::max(0, y_top); y < waterline; ++y) {
      const float fy = static_cast<float>(y);
      float altitude = static_cast<float>(waterline - y);
      float depth = static_cast<float>(y - y_top);
      // Spurs and gullies run down and sideways from the crags of the crest.
      float wander = (Fbm2(fx / 45.0f, fy / 45.0f, r.seed + 9U, 4) - 0.5f) * depth * 0.9f;
      // The span widens with depth, from 2 pixels at the crest to 32 at 100 pixels below it, so
      // small crags fade into the broad shape of the mountain.
      float slope = crest.Slope(fx + wander, 2.0f + depth * 0.3f);
      float rock = Fbm2(fx / 14.0f, fy / 18.0f, r.seed + 13U, 4);
      // A positive slope rises to the right and so faces left. With the light from the left
      // (sun_side -1) and rock at 0.5, a slope of 0.2 gives 0.8; with the light from the right it
      // gives 0.2.
      float light = Clamp01(0.5f - sun_side * slope * 1.5f + (rock - 0.5f) * 0.7f);
      Rgb col = Mix(r.shade, r.lit, light);
      float trees = Fbm2(fx / 3.0f, fy / 2.5f, r.seed + 17U, 2);
      float tree_line = top * 0.45f + 8.0f + 25.0f * (Fbm1(fx / 25.0f, r.seed + 19U, 3) - 0.5f);
      // The edges are in falling order: full forest from 12 pixels below the tree line down, none
      // above it.
      float forest = SmoothStep(tree_line, tree_line - 12.0f, altitude);
      col = Mix(col, Mix(r.foot, r.foot * 0.65f, trees) * (0.8f + 0.4f * light), forest);
      float snow_edge = r.snow_line + 45.0f * (Fbm2(fx / 30.0f, fy / 14.0f, r.seed + 21U, 4) - 0.5f);
      // Snow needs height and a hold: it lies fully on slopes up to 0.8 and is gone at 1.8. It is
      // mixed in after the forest and so covers trees where both apply.
      float snow = SmoothStep(snow_edge - 3.0f, snow_edge + 5.0f, altitude) * SmoothStep(1.8f, 0.8f, std::fabs(slope));
      float gully = Fbm2(fx / 6.0f + wander * 0.08f, fy / 30.0f, r.seed + 23U, 4);
      // Gullies strip at most 80 percent of the snow. The light term makes shaded slopes lose a
      // little more.
      snow *= 1.0f - 0.8f * SmoothStep(0.56f, 0.68f, gully + 0.1f * (1.0f - light));
      col = Mix(col, Mix(r.snow_shade, r.snow_lit, light), snow);
      float rim = SmoothStep(2.5f, 0.0f, depth);  // soften the crest against the sky
      // Reads what already stands behind the crest and keeps half of it in the top row, less in
      // the next two. Ridges must therefore be painted from far to near.
      c.At(x, y) = Mix(col, c.At(x, y), rim * 0.5f);
    }
  }
}

// A soft horizontal bank of fog or haze hanging in front of whatever is already painted.
void PaintFogBand(Canvas& c, float centre_y, float thickness, Rgb colour, float strength, std::uint32_t seed) {
  for (int y = 0; y < c.h; ++y) {
    float d = (static_cast<float>(y) - centre_y) / thickness;
    float profile = std::exp(-d * d);
    // The profile drops below this about 2.15 thicknesses from the centre, so a band of thickness
    // 40 touches some 86 rows each way.
    if (profile < 0.01f) continue;
    for (int x = 0; x < c.w; ++x) {
      float n = Fbm2(static_cast<float>(x) / 120.0f, static_cast<float>(y) / 22.0f, seed, 4);
      // The weight can pass 1 where the noise is high; Blend clamps it.
      c.Blend(x, y, colour, strength * profile * (0.45f + 0.9f * n));
    }
  }
}

// A red fishing hut with white trim, a dark turf roof and a small window, standing on a jetty.
void PaintHut(Canvas& c, int x0, int base_y, int size, float shade, Rgb window) {
  // Whole-number sizes: for size 18 the wall is 12 high and the roof rises 9 above it, so the hut
  // takes 21 rows above base_y.
  const int height = size * 2 / 3, roof_top = base_y - height - size / 2;
  const Rgb red = Rgb8(170, 32, 24) * shade, roof = Rgb8(52, 44, 34) * shade, white = Rgb8(235, 232, 220) * shade;
  // right and bottom are exclusive, so box(x, y, x + 1, y + 1, col) is one pixel. Clipping is left
  // to Blend.
  auto box = [&](int left, int top, int right, int bottom, Rgb col) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) c.Blend(x, y, col, 1.0f);
  };
  box(x0, base_y - height, x0 + size, base_y, red);
  box(x0, base_y - height, x0 + 1, base_y, white);  // corner boards
  box(x0 + size - 1, base_y - height, x0 + size, base_y, white);
  const int door = x0 + size / 4, door_top = base_y - height * 2 / 3;
  // The white trim is laid first, one pixel larger, and the door is painted into it. The window
  // below works the same way.
  box(door - 1, door_top - 1, door + 3, base_y, white);
  box(door, door_top, door + 2, base_y, Rgb8(40, 20, 18) * shade);
  const int win = x0 + size * 5 / 8, win_top = base_y - height * 3 / 4;
  box(win - 1, win_top - 1, win + 3, win_top + 3, white);
  // The window colour is not multiplied by shade, so a lit window stays bright in a dark hut.
  box(win, win_top, win + 2, win_top + 2, window);
  for (int y = roof_top; y <= base_y - height; ++y) {
    // Widens row by row from a one-pixel ridge. For size 18 the last row gives 9 * 11 / 10 = 9, a
    // roof 19 pixels wide over an 18-pixel wall.
    int half = (y - roof_top) * (size / 2 + 2) / (base_y - height - roof_top + 1);
    box(x0 + size / 2 - half, y, x0 + size / 2 + half + 1, y + 1, roof);
  }
  // The callers pass water - 1 as base_y, which puts the jetty on the last row above the water,
  // where PaintWater can mirror it.
  box(x0 - 5, base_y, x0 + size + 5, base_y + 1, Rgb8(60, 60, 55) * shade);  // the jetty
}

// ---------------------------------------------------------------- water

// Mirrors everything above the waterline into the water, with wavy distortion and the water's own tint.
void PaintWater(Canvas& c, int waterline, Rgb deep, float tint, std::uint32_t seed) {
  for (int y = waterline; y < c.h; ++y) {
    float t = static_cast<float>(y - waterline) / static_cast<float>(c.h - waterline);
    for (int x = 0; x < c.w; ++x) {
      // Noise stretched along x and tight along y shifts neighbouring rows differently, which
      // breaks the mirror image into flat streaks. The wobble grows from 1 pixel at the waterline
      // to about 5.5 at the bottom.
      float wobble = (Fbm2(static_cast<float>(x) / 70.0f, static_cast<float>(y) / 3.0f, seed, 3) - 0.5f) *
                     (2.0f + 9.0f * t);
      // With the waterline at 300, row 300 mirrors row 299 and row 310 mirrors row 289. The
      // vertical shift is at most two rows, and that only well down the water, so the source
      // always lies above the waterline and never in rows already turned into water.
      int src_y = 2 * waterline - y - 1 + static_cast<int>(std::lround(wobble * 0.3f));
      Rgb reflected = c.AtClamped(x + static_cast<int>(std::lround(wobble)), src_y);
      // The share of deep colour grows towards the viewer: a tint of 0.45 starts there and
      // approaches 0.45 + 0.55 * 0.55 = 0.7525 at the bottom.
      c.At(x, y) = Mix(reflected * 0.85f, deep, tint + (1.0f - tint) * 0.55f * t);
    }
  }
}

void PaintRipples(Canvas& c, int waterline, Rgb colour, int count, float strength, std::uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    float t = rnd.Next();
    // Squaring t crowds the ripples towards the waterline, as distance would. With water at 300 in
    // 481 rows they fall on rows 302 to 479.
    int y = waterline + 2 + static_cast<int>(t * t * static_cast<float>(c.h - waterline - 3));
    float len = rnd.Range(30.0f, 140.0f) * (0.5f + t);
    float cx = rnd.Range(-20.0f, static_cast<float>(c.w) + 20.0f);
    for (int x = static_cast<int>(cx - len / 2); x < static_cast<int>(cx + len / 2); ++x) {
      float u = (static_cast<float>(x) - cx) / (len / 2);
      // The stroke is strongest in its middle and fades to both ends. Rounding the start down can
      // make u * u pass 1, and Blend then treats the negative weight as 0.
      c.Blend(x, y, colour, strength * (1.0f - u * u));
    }
  }
}

// The sun's glitter: short bright dashes on the water beneath the sun.
void PaintGlitter(Canvas& c, int waterline, float sun_x, Rgb colour, float spread, std::uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < 260; ++i) {
    float t = rnd.Next();
    int y = waterline + 1 + static_cast<int>(t * static_cast<float>(c.h - waterline - 2));
    // The sum of two draws less 1 lies between -1 and 1 and favours 0, so dashes gather under the
    // sun. The path widens from 0.4 of spread to 1.4 towards the viewer.
    float cx = sun_x + (rnd.Next() + rnd.Next() - 1.0f) * spread * (0.4f + t);
    float len = rnd.Range(4.0f, 22.0f) * (0.5f + t);
    float s = rnd.Range(0.3f, 0.9f) * (1.0f - 0.6f * t);
    for (int x = static_cast<int>(cx - len / 2); x < static_cast<int>(cx + len / 2); ++x) c.Blend(x, y, colour, s);
  }
}

void PaintRain(Canvas& c, Rgb colour, int count, std::uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    // Streaks may start left of and above the picture because they lean right, one pixel for every
    // four rows. The two draws are separate declarators, so x is always drawn before y.
    float x = rnd.Range(-40.0f, static_cast<float>(c.w)), y = rnd.Range(-20.0f, static_cast<float>(c.h));
    float len = rnd.Range(8.0f, 20.0f), s = rnd.Range(0.06f, 0.18f);
    for (int k = 0; k < static_cast<int>(len); ++k)
      c.Blend(static_cast<int>(x + static_cast<float>(k) * 0.25f), static_cast<int>(y + static_cast<float>(k)), colour,
              s);
  }
}

void AddGrain(Canvas& c, float amount, std::uint32_t seed) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      // One value for all three channels changes brightness and not hue. An amount of 0.015 moves
      // a channel by at most 0.0075, about two steps of 255.
      float n = (Hash01(x, y, seed) - 0.5f) * amount;
      c.At(x, y) = c.At(x, y) + Rgb{n, n, n};
    }
}

// ---------------------------------------------------------------- the five pictures

// Each picture fills the show.
constexpr int kShowW = fjv::platform::kShowSize.w, kShowH = fjv::platform::kShowSize.h;

// The order is the same in all five pictures: sky and its lights, ridges from far to near, the hut
// if any, then the water, which mirrors all of these. Strokes on the water and the grain follow,
// since anything painted above the waterline after PaintWater has no reflection.
Canvas PaintSummerMorning() {
  Canvas c(kShowW, kShowH);
  const int water = 300;
  PaintSky(c, water, Rgb8(28, 86, 205), Rgb8(90, 155, 232), Rgb8(180, 215, 242));
  PaintSun(c, 120, 70, 16, Rgb8(255, 252, 235), Rgb8(255, 240, 200), 60);
  // Painted after the sun, so a cloud can drift across its disc; the sunset does it the other way
  // round.
  PaintClouds(c, 200, Rgb8(255, 255, 255), Rgb8(170, 190, 215), 0.42f, 1.8f, 11);
  PaintRidge(c, water,
             {150, 110, 165, 90, 5, Rgb8(150, 170, 195), Rgb8(95, 115, 150), Rgb8(110, 140, 150), 100,
              Rgb8(250, 252, 255), Rgb8(170, 190, 225), 101},
             -1);
  PaintRidge(c, water,
             {200, 30, 120, 80, 4, Rgb8(80, 140, 70), Rgb8(40, 80, 60), Rgb8(30, 90, 45), 185, Rgb8(245, 248, 250),
              Rgb8(170, 190, 215), 102},
             -1);
  PaintRidge(c, water,
             {60, 10, 190, 70, 4, Rgb8(90, 150, 60), Rgb8(36, 78, 44), Rgb8(28, 84, 36), 175, Rgb8(245, 248, 250),
              Rgb8(170, 190, 215), 103},
             -1);
  // Follows the nearest ridge, which would otherwise cover it.
  PaintHut(c, 150, water - 1, 18, 1.0f, Rgb8(60, 80, 110));
  PaintWater(c, water, Rgb8(10, 58, 140), 0.45f, 104);
  PaintRipples(c, water, Rgb8(200, 225, 245), 70, 0.35f, 105);
  AddGrain(c, 0.015f, 106);
  return c;
}

Canvas PaintGoldenSunset() {
  Canvas c(kShowW, kShowH);
  const int water = 310;
  PaintSky(c, water, Rgb8(70, 40, 110), Rgb8(225, 95, 90), Rgb8(255, 185, 80));
  PaintClouds(c, 230, Rgb8(255, 160, 130), Rgb8(150, 60, 100), 0.46f, 4.0f, 21);
  // Coming after the clouds, the sun adds its glow to them and lays its disc over them.
  PaintSun(c, 330, 262, 20, Rgb8(255, 235, 170), Rgb8(255, 160, 60), 90);
  PaintRidge(c, water,
             {120, 38, 130, 60, 5, Rgb8(160, 80, 110), Rgb8(130, 65, 100), Rgb8(150, 75, 100), 999, {}, {}, 201}, 1);
  PaintRidge(c, water, {230, 25, 90, 90, 4, Rgb8(70, 30, 60), Rgb8(45, 20, 45), Rgb8(40, 18, 38), 999, {}, {}, 202}, 1);
  PaintRidge(c, water, {40, 15, 220, 80, 4, Rgb8(55, 24, 48), Rgb8(36, 16, 34), Rgb8(30, 14, 30), 999, {}, {}, 203}, 1);
  PaintWater(c, water, Rgb8(90, 40, 70), 0.3f, 204);
  // The 330 repeats the sun's x in PaintSun above; the two must change together or the glitter
  // leaves the sun.
  PaintGlitter(c, water, 330, Rgb8(255, 220, 140), 60, 205);
  PaintRipples(c, water, Rgb8(255, 170, 110), 50, 0.3f, 206);
  AddGrain(c, 0.015f, 207);
  return c;
}

Canvas PaintWinterDay() {
  Canvas c(kShowW, kShowH);
  const int water = 305;
  PaintSky(c, water, Rgb8(150, 180, 215), Rgb8(210, 222, 236), Rgb8(250, 230, 212));
  PaintSun(c, 430, 100, 13, Rgb8(255, 252, 240), Rgb8(125, 100, 75), 45);
  PaintClouds(c, 180, Rgb8(245, 248, 252), Rgb8(185, 195, 212), 0.3f, 2.5f, 31);
  // The snow lines of 40 to 50 in this picture lie low enough for snow to reach down over the
  // forest.
  PaintRidge(c, water,
             {140, 175, 120, 95, 6, Rgb8(150, 155, 170), Rgb8(95, 105, 130), Rgb8(130, 140, 160), 40,
              Rgb8(252, 250, 248), Rgb8(150, 170, 210), 301},
             1);
  PaintRidge(c, water,
             {210, 40, 100, 85, 4, Rgb8(120, 120, 130), Rgb8(60, 68, 90), Rgb8(50, 62, 70), 50, Rgb8(252, 250, 248),
              Rgb8(140, 160, 205), 302},
             1);
  PaintRidge(c, water,
             {50, 20, 200, 75, 4, Rgb8(110, 110, 120), Rgb8(55, 62, 85), Rgb8(45, 58, 64), 45, Rgb8(252, 250, 248),
              Rgb8(135, 155, 200), 303},
             1);
  PaintWater(c, water, Rgb8(195, 205, 220), 0.4f, 304);
  PaintGlitter(c, water, 430, Rgb8(255, 245, 220), 40, 305);
  PaintRipples(c, water, Rgb8(225, 232, 242), 60, 0.35f, 306);
  AddGrain(c, 0.015f, 307);
  return c;
}

Canvas PaintAuroraNight() {
  Canvas c(kShowW, kShowH);
  const int water = 315;
  PaintSky(c, water, Rgb8(8, 10, 32), Rgb8(16, 26, 62), Rgb8(30, 52, 84));
  PaintStars(c, water, 420, 41);
  // Added as light, so the stars painted before still show through. The second curtain is higher,
  // shorter and less than half as strong.
  PaintAurora(c, 165, 140, 35, 1.0f, 42);
  PaintAurora(c, 105, 90, 25, 0.45f, 44);
  // Its disc hides any stars behind it. It stands at the left, which agrees with the sun_side of
  // -1 given to the ridges.
  PaintSun(c, 95, 62, 9, Rgb8(235, 238, 225), Rgb8(120, 140, 180), 35);  // the moon
  PaintRidge(c, water,
             {110, 80, 140, 80, 5, Rgb8(70, 95, 120), Rgb8(40, 55, 85), Rgb8(30, 45, 65), 70, Rgb8(170, 200, 215),
              Rgb8(90, 110, 150), 401},
             -1);
  PaintRidge(c, water,
             {190, 20, 110, 80, 4, Rgb8(30, 40, 62), Rgb8(18, 24, 44), Rgb8(14, 22, 34), 140, Rgb8(140, 165, 190),
              Rgb8(70, 85, 120), 402},
             -1);
  PaintRidge(c, water,
             {50, 10, 180, 70, 4, Rgb8(26, 36, 58), Rgb8(14, 20, 38), Rgb8(12, 18, 30), 140, Rgb8(140, 165, 190),
              Rgb8(70, 85, 120), 403},
             -1);
  PaintHut(c, 470, water - 1, 16, 0.45f, Rgb8(255, 205, 100));  // someone is still awake
  PaintWater(c, water, Rgb8(10, 22, 42), 0.25f, 404);
  PaintRipples(c, water, Rgb8(90, 200, 150), 40, 0.2f, 405);
  AddGrain(c, 0.012f, 406);
  return c;
}

Canvas PaintMistyRain() {
  Canvas c(kShowW, kShowH);
  const int water = 295;
  const Rgb fog = Rgb8(180, 202, 190);
  PaintSky(c, water, Rgb8(130, 150, 144), Rgb8(165, 185, 176), Rgb8(192, 210, 200));
  PaintClouds(c, 200, Rgb8(205, 216, 210), Rgb8(115, 132, 128), 0.55f, 2.0f, 51);
  PaintRidge(c, water,
             {170, 130, 150, 100, 5, Rgb8(120, 145, 145), Rgb8(100, 125, 128), Rgb8(110, 135, 135), 999, {}, {}, 501},
             -1);
  // Fog veils whatever is already there. With a band after each ridge, the farthest ridge lies
  // behind all three and looks palest.
  PaintFogBand(c, 230, 40, fog, 0.75f, 502);
  PaintRidge(c, water, {190, 40, 120, 80, 4, Rgb8(60, 100, 95), Rgb8(40, 75, 75), Rgb8(38, 72, 62), 999, {}, {}, 503},
             -1);
  PaintFogBand(c, 265, 28, fog, 0.65f, 504);
  PaintRidge(c, water, {70, 15, 150, 60, 4, Rgb8(46, 82, 74), Rgb8(28, 58, 56), Rgb8(26, 56, 46), 999, {}, {}, 505},
             -1);
  PaintHut(c, 430, water - 1, 16, 0.85f, Rgb8(70, 90, 95));
  PaintFogBand(c, 290, 14, fog, 0.45f, 506);
  PaintWater(c, water, Rgb8(100, 135, 124), 0.45f, 507);
  PaintRipples(c, water, Rgb8(190, 205, 200), 90, 0.3f, 508);
  // Rain falls in front of everything, so it comes after the water and is not mirrored.
  PaintRain(c, Rgb8(225, 235, 235), 2600, 509);
  AddGrain(c, 0.02f, 510);
  return c;
}

// ---------------------------------------------------------------- setup picture lettering

struct Point {
  // Used first for positions in a glyph's unit box and, after LayoutLine, for pixels; y grows
  // downwards in both.
  float x, y;
};
using Stroke = std::vector<Point>;

// Quarter or half arcs for the round letters; angles in degrees, 0 = right, 90 = down.
Stroke Arc(Point centre, float rx, float ry, float from, float to) {
  Stroke s;
  // Thirteen points make twelve straight pieces. from may be larger than to: going from 180 to 0
  // passes 90, the lowest point, which draws the bowl of the U.
  for (int i = 0; i <= 12; ++i) {
    float a = (from + (to - from) * static_cast<float>(i) / 12.0f) * 3.14159265f / 180.0f;
    s.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return s;
}

Stroke Join(Stroke a, const Stroke& b) {
  // The end of a and the start of b become neighbours in one stroke, so a straight piece joins
  // them unless they coincide.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Glyphs in a unit box, x to the right and y downwards.
std::vector<Stroke> Glyph(char letter) {
  // Covers the letters of the two lines the setup picture shows. Any other character gives no
  // strokes, but LayoutLine still leaves its width empty.
  switch (letter) {
    case 'F': return {{{0, 1}, {0, 0}, {1, 0}}, {{0, 0.48f}, {0.75f, 0.48f}}};
    // The corner point appears twice, giving a piece of zero length, which SegmentDistance
    // handles.
    case 'J': return {Join(Join({{0.25f, 0}, {1, 0}}, {{1, 0}}), Arc({0.5f, 0.65f}, 0.5f, 0.35f, 0, 180))};
    case 'O': return {Arc({0.5f, 0.5f}, 0.5f, 0.5f, 0, 360)};
    case 'R':
      return {Join({{0, 1}, {0, 0}, {0.55f, 0}}, Join(Arc({0.55f, 0.25f}, 0.42f, 0.25f, -90, 90), {{0, 0.5f}})),
              {{0.5f, 0.5f}, {1, 1}}};
    case 'D': return {Join({{0.4f, 1}, {0, 1}, {0, 0}, {0.4f, 0}}, Arc({0.4f, 0.5f}, 0.6f, 0.5f, -90, 90))};
    case 'V': return {{{0, 0}, {0.5f, 1}, {1, 0}}};
    case 'U': return {Join(Join({{0, 0}}, Arc({0.5f, 0.55f}, 0.5f, 0.45f, 180, 0)), {{1, 0}})};
    case 'E': return {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.48f}, {0.8f, 0.48f}}};
    default: return {};
  }
}

float SegmentDistance(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  // t is the nearest place along the segment, held between its ends, so strokes get round caps.
  // From (13, 4) to the segment (0, 0)-(10, 0), t is 1 and the distance 5. A segment of zero
  // length is measured as a point.
  float t = len2 > 0 ? Clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2) : 0.0f;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Lays out a line of letters in pixel space: each glyph box is w x h, with a slight forward slant.
std::vector<Stroke> LayoutLine(const std::string& text, float left, float top, float w, float h, float gap) {
  std::vector<Stroke> strokes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    float x0 = left + static_cast<float>(i) * (w + gap);
    for (Stroke s : Glyph(text[i])) {
      // The slant moves the top of a glyph right by 0.12 of its height, 3.48 pixels for 29, and
      // the foot not at all. The new point is built from the old x and y before it is stored.
      for (Point& p : s) p = {x0 + p.x * w + (1.0f - p.y) * h * 0.12f, top + p.y * h};
      strokes.push_back(std::move(s));
    }
  }
  return strokes;
}

float DistanceTo(const std::vector<Stroke>& strokes, Point p) {
  // Stays at this large value when there are no segments, which callers see as far from any
  // letter.
  float best = 1e9f;
  for (const Stroke& s : strokes)
    for (std::size_t i = 0; i + 1 < s.size(); ++i) best = std::min(best, SegmentDistance(p, s[i], s[i + 1]));
  return best;
}

// Palette layout of the setup picture: a cloud ramp, the same ramp in shadow, a golden fill ramp and the outline.
constexpr int kCloudBase = 0, kCloudSteps = 128, kShadowBase = 128, kShadowSteps = 32;
// The four ranges adjoin: 0-127 cloud, 128-159 shadow, 160-223 fill, 224-255 outline. Changing a
// step count means moving each base after it.
constexpr int kFillBase = 160, kFillSteps = 64, kOutline = 224;

Rgb CloudColour(float t) {
  return t < 0.5f ? Mix(Rgb8(30, 80, 190), Rgb8(110, 165, 235), t / 0.5f)
                  : Mix(Rgb8(110, 165, 235), Rgb8(252, 253, 255), (t - 0.5f) / 0.5f);
}

std::array<Color, 256> SetupPalette() {
  std::array<Color, 256> pal{};
  auto put = [&](int i, Rgb c) {
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    pal[static_cast<std::size_t>(i)] = {ch(c.r), ch(c.g), ch(c.b), 255};
  };
  for (int i = 0; i < kCloudSteps; ++i) put(kCloudBase + i, CloudColour(static_cast<float>(i) / (kCloudSteps - 1.0f)));
  // The whole ramp again at 55 percent brightness in a quarter of the steps; the same sky value
  // therefore picks the matching darker colour.
  for (int i = 0; i < kShadowSteps; ++i)
    put(kShadowBase + i, CloudColour(static_cast<float>(i) / (kShadowSteps - 1.0f)) * 0.55f);
  for (int i = 0; i < kFillSteps; ++i) {
    float t = static_cast<float>(i) / (kFillSteps - 1.0f);
    put(kFillBase + i, t < 0.45f ? Mix(Rgb8(255, 252, 215), Rgb8(255, 210, 60), t / 0.45f)
                                 : Mix(Rgb8(255, 210, 60), Rgb8(235, 120, 25), (t - 0.45f) / 0.55f));
  }
  for (int i = kOutline; i < 256; ++i)
    put(i, Mix(Rgb8(10, 18, 70), Rgb8(25, 45, 125), static_cast<float>(i - kOutline) / 31.0f));
  return pal;
}

std::vector<std::uint8_t> PaintSetupPicture(int w, int h) {
  const float gw = 16, gh = 29, gap = 5.0f, radius = 2.4f, border = 1.7f;
  // Centres the line and moves it 1.5 pixels left against the slant. At width 121, five letters
  // take 100 pixels and start at 9; the three of the second line take 58 and start at 30.
  const float line1 = (static_cast<float>(w) - (5 * gw + 4 * gap)) / 2.0f - 1.5f;
  const float line2 = (static_cast<float>(w) - (3 * gw + 2 * gap)) / 2.0f - 1.5f;
  std::vector<Stroke> lines[2] = {LayoutLine("FJORD", line1, 9, gw, gh, gap),
                                  LayoutLine("VUE", line2, 51, gw, gh, gap)};
  std::vector<std::uint8_t> pix(Index(0, h, w));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      Point p{fx + 0.5f, fy + 0.5f};
      float cloud = SmoothStep(0.32f, 0.8f, Fbm2(fx / 26.0f, fy / 16.0f, 61U));
      // Clamped to 0 to 1, which keeps the index below inside the cloud ramp.
      float sky = Clamp01(0.15f + 0.3f * fy / static_cast<float>(h) + 0.85f * cloud);
      std::uint8_t index = static_cast<std::uint8_t>(kCloudBase + std::lround(sky * (kCloudSteps - 1)));
      for (int line = 0; line < 2; ++line) {
        float d = DistanceTo(lines[line], p);
        // Measuring from a point 2.5 pixels up and left is the same as moving the letters 2.5 down
        // and right, which is where their shadow falls.
        float shadow = DistanceTo(lines[line], {p.x - 2.5f, p.y - 2.5f});
        if (shadow < radius + border && d >= radius + border)
          index = static_cast<std::uint8_t>(kShadowBase + std::lround(sky * (kShadowSteps - 1)));
        float top = line == 0 ? 9.0f : 51.0f;
        if (d < radius) {
          // Runs from 0 at the upper edge of the thickened strokes to 1 at their lower edge, so
          // the gold shading spans the full letter height.
          float t = Clamp01((p.y - top + radius) / (gh + 2 * radius));
          index = static_cast<std::uint8_t>(kFillBase + std::lround(t * (kFillSteps - 1)));
        } else if (d < radius + border) {
          // Adds 0 to 16 from the inner to the outer edge of the border, so the entries used are
          // 224 to 240.
          index = static_cast<std::uint8_t>(kOutline + std::lround(16.0f * (d - radius) / border));
        }
      }
      pix[Index(x, y, w)] = index;
    }
  return pix;
}

// ---------------------------------------------------------------- icon

enum Vga : std::uint8_t {
  // The values are palette indices, so this order must match the rows of VgaPalette.
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Grey,
  Red,
  Lime,
  Yellow,
  Blue,
  Fuchsia,
  Aqua,
  White
};

std::array<Color, 16> VgaPalette() {
  return {{{0, 0, 0, 255},
           {128, 0, 0, 255},
           {0, 128, 0, 255},
           {128, 128, 0, 255},
           {0, 0, 128, 255},
           {128, 0, 128, 255},
           {0, 128, 128, 255},
           {192, 192, 192, 255},
           {128, 128, 128, 255},
           {255, 0, 0, 255},
           {0, 255, 0, 255},
           {255, 255, 0, 255},
           {0, 0, 255, 255},
           {255, 0, 255, 255},
           {0, 255, 255, 255},
           {255, 255, 255, 255}}};
}

// The land above the water: a big snow-capped peak, a smaller one behind it and green shores.
std::uint8_t IconLand(int x, int y, std::uint8_t sky) {
  // IconPixel has the same number for its waterline; both must change together.
  const int water = 21;
  int big_peak = 5 + std::abs(x - 12);             // crest of the big mountain
  // Multiplied before dividing, in whole numbers, for a gentler slope than the big peak: column 26
  // gives 10 + 2 * 3 / 4 = 11.
  int small_peak = 10 + std::abs(x - 24) * 3 / 4;  // crest of the mountain behind
  // True in every third column, where the snow reaches one row lower and so gets a ragged edge.
  bool snow_edge = ((x * 7) % 3) == 0;
  // Tested before the small peak, so the big mountain hides it where they overlap.
  if (y >= big_peak && y < water) {
    if (y < 10 + (snow_edge ? 1 : 0)) return White;
    if (y >= 18 - ((x * 5) % 7 < 2 ? 1 : 0)) return Green;
    return x <= 12 ? Silver : Grey;
  }
  if (y >= small_peak && y < water) {
    if (y < 13 + (snow_edge ? 1 : 0)) return White;
    if (y >= 18) return Green;
    return x <= 24 ? Teal : Navy;
  }
  return sky;
}

std::uint8_t IconPixel(int x, int y) {
  if (x == 0 || y == 0 || x == 31 || y == 31) return Navy;
  const int water = 21;
  if (y < water) {
    // Blue above, a chequerboard of both colours in rows 8 to 11 and aqua below, which stands in
    // for a gradient the palette lacks.
    std::uint8_t sky = y < 8 ? Blue : (y < 12 && (x + y) % 2 == 0) ? Blue : Aqua;
    // Only the sky value changes, so land would still cover the sun.
    if (std::hypot(static_cast<float>(x) - 26.0f, static_cast<float>(y) - 5.0f) < 2.6f) sky = Yellow;
    if (x >= 26 && x <= 28 && y >= 17 && y <= 19) return (x == 27 && y == 19) ? Maroon : Red;  // the hut
    if ((y == 16 && x >= 26 && x <= 28) || (y == 15 && x == 27)) return Maroon;
    return IconLand(x, y, sky);
  }
  // Each water row steps one and a half land rows, squeezing the reflection: row 21 mirrors row
  // 20, row 22 row 19 and row 30 row 7. Passing Blue as the sky leaves the sun out.
  std::uint8_t mirrored = IconLand(x, water - 1 - (y - water) * 3 / 2, Blue);
  if ((y == 23 && x > 4 && x < 12) || (y == 26 && x > 16 && x < 25) || (y == 29 && x > 6 && x < 20)) return Aqua;
  switch (mirrored) {
    case White: return Silver;
    case Silver:
    case Grey:
    case Teal:
    case Navy: return Navy;
    case Green: return Teal;
    default: return Blue;
  }
}

// ---------------------------------------------------------------- output

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 3L, 255L)); }

// A BMP file as Windows' bitmaps are stored: the 14-byte file header, the 40-byte info header,
// the palette (blue, green, red, alpha), then the rows bottom-up, each padded to four bytes.
bool SaveBmp(int w, int h, int bits, const std::vector<std::uint8_t>& rows, const std::vector<Color>& palette,
             const std::filesystem::path& path) {
  // Rounds the row up to a multiple of four bytes: 641 pixels of 24 bits are 1923 bytes and become
  // 1924; 121 of 8 bits become 124.
  const std::uint32_t pitch = static_cast<std::uint32_t>((w * bits / 8 + 3) & ~3);
  // Where the pixels start: 54 without a palette, 118 with 16 colours, 1078 with 256.
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
  const std::uint32_t image = pitch * static_cast<std::uint32_t>(h);
  std::vector<std::uint8_t> out;
  // Bytes go out one by one, low byte first, so the file does not depend on the machine's byte
  // order.
  auto u16 = [&](std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  u32(offset + image);
  u32(0);
  u32(offset);
  u32(40);
  u32(static_cast<std::uint32_t>(w));
  // A positive height declares the rows as bottom-up, which the loop at the end must honour.
  u32(static_cast<std::uint32_t>(h));
  u16(1);
  u16(static_cast<std::uint32_t>(bits));
  u32(0);
  u32(image);
  u32(0);
  u32(0);
  u32(static_cast<std::uint32_t>(palette.size()));
  u32(0);
  for (const Color& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(c.a);
  }
  // The length of a row in the input, which is packed without padding and runs from the top down.
  const std::size_t row_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) / 8;
  for (int y = h - 1; y >= 0; --y) {
    const auto from = rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row_bytes);
    out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(row_bytes));
    out.resize(out.size() + (pitch - row_bytes), 0);
  }
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // If the file could not be opened the write does nothing and this returns false.
  return static_cast<bool>(f);
}

bool SaveRgb(const Canvas& c, const std::filesystem::path& path) {
  std::vector<std::uint8_t> rows(Index(0, c.h, c.w) * 3);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      Rgb p = c.px[Index(x, y, c.w)];
      std::uint8_t* at = rows.data() + Index(x, y, c.w) * 3;
      // Blue comes first because SaveBmp copies 24-bit rows as they are, and BMP stores them in
      // that order.
      at[0] = ToByte(p.b);
      at[1] = ToByte(p.g);
      at[2] = ToByte(p.r);
    }
  return SaveBmp(c.w, c.h, 24, rows, {}, path);
}

bool SaveIndexed(int w, int h, const std::vector<std::uint8_t>& pix, const Color* colours, int count,
                 const std::filesystem::path& path) {
  // One byte per pixel is already the row format of SaveBmp. Each index in pix must be below
  // count, or it would point past the palette.
  return SaveBmp(w, h, 8, pix, std::vector<Color>(colours, colours + count), path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  // With ec the call does not throw. A directory that cannot be made shows up as failed saves
  // below.
  std::filesystem::create_directories(out, ec);
  bool ok = true;
  // A failure is noted and the rest are still written; one is enough to make the exit status 1.
  auto report = [&](bool saved, const std::filesystem::path& p) {
    if (!saved) std::fprintf(stderr, "paint_art: cannot write %s\n", p.string().c_str());
    ok = ok && saved;
  };

  // The position in this list gives the file its number, so reordering it renames the pictures.
  Canvas (*const pictures[])() = {PaintSummerMorning, PaintGoldenSunset, PaintWinterDay, PaintAuroraNight,
                                  PaintMistyRain};
  for (int i = 0; i < 5; ++i) {
    const auto path = out / ("01cs0" + std::to_string(i + 1) + ".bmp");
    report(SaveRgb(pictures[i](), path), path);
  }

  const auto setup_palette = SetupPalette();
  report(SaveIndexed(121, 89, PaintSetupPicture(121, 89), setup_palette.data(), 256, out / "setup.bmp"),
         out / "setup.bmp");

  std::vector<std::uint8_t> icon(Index(0, 32, 32));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) icon[Index(x, y, 32)] = IconPixel(x, y);
  const auto vga = VgaPalette();
  report(SaveIndexed(32, 32, icon, vga.data(), 16, out / "icon.bmp"), out / "icon.bmp");

  return ok ? 0 : 1;
}
