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

using Uint8 = std::uint8_t;
// A palette entry, in the order the program's pictures give it.
struct Color {
    // Both palettes in this program set a to 255, and save_bmp writes it as the fourth byte of the
    // entry, after blue, green and red.
    Uint8 r, g, b, a;
};

// ---------------------------------------------------------------- basics

struct Rgb {
    // Channels are linear working values with 0 as black and 1 as full. Additive painting can push
    // them above 1 and grain can push them below 0; they stay that way until to_byte or
    // setup_palette clamps them.
    float r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
// The edges may be given in falling order, which turns the ramp round: smoothstep(17, 15, d) is 0
// at d = 17, 0.5 at 16 and 1 at 15. Many callers rely on this for fades. The two edges must
// differ, since their difference is the divisor.
float smoothstep(float e0, float e1, float v) { return smooth(clamp01((v - e0) / (e1 - e0))); }

// A bijective mix of xor-shifts and odd multiplications, so distinct inputs give distinct outputs.
// Zero maps to zero, which is why callers add or multiply in other constants first.
uint32_t hash(uint32_t x) {
    x ^= x >> 16; x *= 0x7feb352dU;
    x ^= x >> 15; x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float hash01(int32_t i, int32_t j, uint32_t seed) {
    // Column and row enter at different depths, so (2, 5) and (5, 2) give unrelated values.
    // Negative coordinates wrap modulo 2^32 in the casts, which is well defined.
    uint32_t h = hash(static_cast<uint32_t>(i) * 0x9E3779B1U ^ hash(static_cast<uint32_t>(j) + seed * 0x85EBCA77U));
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result is at least 0 and
    // strictly below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Small deterministic generator for placing stars, ripples, rain and so on.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    // The constant is added before hashing so that a state of 0 cannot stay stuck at 0. The full
    // 32-bit hash becomes the next state, while the caller sees its upper 24 bits. Inserting or
    // removing a draw shifts all later draws, so it changes the rest of the picture element being
    // placed.
    float next() { state_ = hash(state_ + 0x6D2B79F5U); return static_cast<float>(state_ >> 8) / 16777216.0f; }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
private:
    uint32_t state_;
};

// Blends the random values at the two neighbouring whole numbers. The blend weight is eased so
// that the curve is flat at each whole number and adjacent cells join without a kink.
float value_noise1(float x, uint32_t seed) {
    // floor rather than a plain cast, because a cast rounds towards zero: x = -0.25 must land in
    // cell -1 with fraction 0.75. CrestLine samples negative x in its left margin.
    float fx = std::floor(x);
    int32_t i = static_cast<int32_t>(fx);
    float t = smooth(x - fx);
    return hash01(i, 0, seed) * (1.0f - t) + hash01(i + 1, 0, seed) * t;
}

// The same scheme on a square cell: blend along x on the upper and lower edges, then blend those
// two results along y.
float value_noise2(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t i = static_cast<int32_t>(fx), j = static_cast<int32_t>(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    float top = hash01(i, j, seed) * (1 - tx) + hash01(i + 1, j, seed) * tx;
    float bottom = hash01(i, j + 1, seed) * (1 - tx) + hash01(i + 1, j + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

// Summed octaves of value noise, result in [0, 1].
float fbm1(float x, uint32_t seed, int octaves = 6) {
    float sum = 0, amp = 0.5f, norm = 0;
    // Each octave roughly doubles the frequency and halves the weight. The factor is 2.03 rather
    // than 2 so that the lattice points of the octaves do not keep falling on the same x.
    for (int o = 0; o < octaves; ++o, x *= 2.03f, amp *= 0.5f) {
        sum += amp * value_noise1(x, seed + static_cast<uint32_t>(o) * 101U);
        norm += amp;
    }
    // With six octaves the weights add up to 0.984, so dividing by their sum restores the full
    // range whatever the octave count. At least one octave is required, or this divides zero by
    // zero.
    return sum / norm;
}

float fbm2(float x, float y, uint32_t seed, int octaves = 5) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o, x *= 2.01f, y *= 2.01f, amp *= 0.5f) {
        sum += amp * value_noise2(x, y, seed + static_cast<uint32_t>(o) * 131U);
        norm += amp;
    }
    return sum / norm;
}

// Pixels lie row by row from the top, starting black. The accessors treat coordinates outside the
// picture differently: at does no check, at_clamped repeats the edge pixel, and blend and add
// ignore the call, so shapes may run over the border.
struct Canvas {
    int w, h;
    std::vector<Rgb> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
    Rgb& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
    Rgb at_clamped(int x, int y) const {
        return px[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
    }
    void blend(int x, int y, Rgb c, float t) {
        if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = mix(at(x, y), c, clamp01(t));
    }
    void add(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = at(x, y) + c;
    }
};

Rgb rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// ---------------------------------------------------------------- sky

void paint_sky(Canvas& c, int horizon, Rgb top, Rgb middle, Rgb bottom) {
    // Fills just the rows above the horizon. The rows below stay unpainted until paint_water
    // covers them, so a picture passes the same row to both.
    for (int y = 0; y < horizon; ++y) {
        float t = static_cast<float>(y) / static_cast<float>(horizon);
        // Both halves reach the middle colour at t = 0.55, so there is no visible seam. With a
        // horizon at 300 that is row 165.
        Rgb col = t < 0.55f ? mix(top, middle, smooth(t / 0.55f)) : mix(middle, bottom, smooth((t - 0.55f) / 0.45f));
        for (int x = 0; x < c.w; ++x) c.at(x, y) = col;
    }
}

void paint_sun(Canvas& c, float sx, float sy, float radius, Rgb core, Rgb glow, float glowSize) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float d = std::hypot(x - sx, y - sy);
            // The halo is added to what is there, so it brightens the sky without hiding it. At a
            // distance of glowSize it has fallen to 0.55 / e, about 0.2.
            float halo = std::exp(-d / glowSize) * 0.55f;
            c.add(x, y, glow * halo);
            // The disc is blended over the halo, with an edge two pixels wide centred on the
            // radius for a smooth outline.
            c.blend(x, y, core + glow * 0.55f, smoothstep(radius + 1.0f, radius - 1.0f, d));
        }
}

void paint_clouds(Canvas& c, int bottom, Rgb lit, Rgb shade, float cover, float stretch, uint32_t seed) {
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < c.w; ++x) {
            // A larger stretch samples the noise more slowly along x, which draws the clouds out
            // sideways.
            float n = fbm2(x / (90.0f * stretch), y / 45.0f, seed);
            // More cover lowers the threshold: 0.42 starts clouds at noise 0.58 and makes them
            // opaque from 0.83.
            float density = smoothstep(1.0f - cover, 1.0f - cover + 0.25f, n);
            // Looks at the noise six rows higher up. Dense cloud there means this pixel is on an
            // underside, so it takes more of the shade colour.
            float under = fbm2(x / (90.0f * stretch), (y - 6) / 45.0f, seed);
            Rgb col = mix(lit, shade, smoothstep(0.45f, 0.9f, under) * 0.7f);
            // Clouds thin out towards the horizon. For bottom = 200 they have full strength down
            // to row 120 and vanish at row 200.
            float fade = smoothstep(static_cast<float>(bottom), bottom * 0.6f, static_cast<float>(y));
            c.blend(x, y, col, density * fade);
        }
}

void paint_stars(Canvas& c, int bottom, int count, uint32_t seed) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        int x = static_cast<int>(rnd.range(0, static_cast<float>(c.w)));
        int y = static_cast<int>(rnd.range(0, static_cast<float>(bottom)));
        float b = rnd.next();
        // Cubing makes most stars faint: the result lies between 0.25 and 1, and a draw of 0.5
        // gives 0.34. It takes a draw above about 0.9 to pass the 0.8 test below, so roughly one
        // star in ten gets a small cross.
        b = 0.25f + 0.75f * b * b * b;
        Rgb star = mix(rgb(200, 210, 255), rgb(255, 240, 210), rnd.next()) * b;
        c.add(x, y, star);
        if (b > 0.8f) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) c.add(x + dx, y + dy, star * 0.35f);
        }
    }
}

// Curtains of light: a folded lower edge with rays that fade upwards, green below and violet above.
void paint_aurora(Canvas& c, float baseY, float height, float wave, float intensity, uint32_t seed) {
    for (int x = 0; x < c.w; ++x) {
        float fx = static_cast<float>(x);
        float u0 = fx / static_cast<float>(c.w);
        // Varies quickly along x and not at all along y, which gives the vertical rays.
        float rays = 0.35f + 1.0f * fbm1(fx / 6.0f, seed + 7U, 3);
        // The edge climbs 120 pixels from the left side to the right, with two sine waves of
        // different length laid over it as folds. Smaller y is higher up.
        float edge = baseY - 120.0f * (u0 - 0.5f) + wave * (std::sin(fx / 110.0f + 1.3f) + 0.3f * std::sin(fx / 47.0f + 0.4f));
        // The first two factors fade the curtain out at the left and right sides, so it does not
        // end abruptly at the picture's border.
        float strength = smoothstep(0.0f, 0.25f, u0) * smoothstep(1.0f, 0.7f, u0) *
                         (0.5f + fbm1(fx / 150.0f, seed + 3U, 3)) * rays * intensity;
        for (int y = 0; y < c.h; ++y) {
            float u = (edge - y) / height;  // 0 at the lower edge, 1 at the top
            // This must come before the profile, because pow of a negative base with exponent 1.5
            // is not a number.
            if (u > 1.0f) continue;
            // Below the edge u * height is the distance in pixels, so the light there dies away
            // over about 5 pixels whatever the height. Just above the edge the profile is 1,
            // against 0.5 just below it, which keeps the lower border crisp.
            float profile = u < 0 ? 0.5f * std::exp(u * height / 5.0f)
                                  : 0.45f * std::pow(1.0f - u, 1.5f) + 0.55f * std::exp(-u * 14.0f);
            if (profile < 0.002f) continue;
            Rgb col = mix(rgb(60, 255, 140), rgb(190, 70, 240) * 1.6f, smoothstep(0.12f, 0.6f, u));
            c.add(x, y, col * (profile * strength * 0.85f));
        }
    }
}

// ---------------------------------------------------------------- mountains

struct Ridge {
    // crest_height runs a parabola through these three heights and then adds the noise. Ridges are
    // written as plain value lists, so a change in the order of these fields affects each picture.
    float left, middle, right;  // crest height above the waterline at the left edge, centre and right edge
    float rough;                // height of the noisy peaks in pixels
    float freq;                 // how many big peaks across the picture
    Rgb lit, shade, foot;       // sunny slope, slope in shadow, forest or rock at the shore
    // A value beyond the tallest possible slope switches snow off. The ridges that pass 999 do
    // this, and their snow colours, left at the default, then have no effect.
    float snowLine;             // height above the waterline where snow starts
    Rgb snowLit, snowShade;
    uint32_t seed;
};

float crest_height(const Ridge& r, float x, float width) {
    float u = x / width;
    // Each term is 1 at its own point and 0 at the other two: at u = 0 the sum is left, at 0.5 it
    // is middle, at 1 it is right. Outside the picture the parabola simply continues.
    float shape = r.left * (u - 0.5f) * (u - 1.0f) * 2.0f - r.middle * u * (u - 1.0f) * 4.0f + r.right * u * (u - 0.5f) * 2.0f;
    float n = fbm1(u * r.freq, r.seed);
    // Folding the noise about 0.5 turns its smooth passages through that value into pointed peaks.
    float sharp = 1.0f - std::fabs(2.0f * fbm1(u * r.freq * 1.7f, r.seed + 55U, 5) - 1.0f);
    // The bracket lies between -0.5 and 0.5, so the noise moves the crest by at most half of
    // rough: a rough of 90 gives up to 45 pixels either way.
    return shape + r.rough * (0.65f * n + 0.35f * sharp - 0.5f);
}

// The crest line sampled once per pixel column, with a margin on both sides for the slope lookups.
class CrestLine {
public:
    // Entry i holds the height at x = i - kMargin. Lookups beyond the margin settle on the
    // outermost heights, so slopes out there go to zero.
    static constexpr int kMargin = 256;
    CrestLine(const Ridge& r, int width) : heights_(static_cast<size_t>(width + 2 * kMargin)) {
        for (size_t i = 0; i < heights_.size(); ++i)
            heights_[i] = crest_height(r, static_cast<float>(i) - kMargin, static_cast<float>(width));
    }
    float at(float x) const {
        // The upper limit is size - 2 because the interpolation also reads entry i + 1.
        float fx = std::clamp(x + kMargin, 0.0f, static_cast<float>(heights_.size() - 2));
        size_t i = static_cast<size_t>(fx);
        float t = fx - static_cast<float>(i);
        return heights_[i] * (1.0f - t) + heights_[i + 1] * t;
    }
    // Average steepness over a span: short spans follow the small crags, long spans the big shapes.
    float slope(float x, float span) const { return (at(x + span) - at(x - span)) / (2.0f * span); }
private:
    std::vector<float> heights_;
};

// sunSide is -1 when the light comes from the left and +1 from the right.
void paint_ridge(Canvas& c, int waterline, const Ridge& r, float sunSide) {
    const CrestLine crest(r, c.w);
    for (int x = 0; x < c.w; ++x) {
        float fx = static_cast<float>(x);
        float top = crest.at(fx);
        int yTop = waterline - static_cast<int>(std::lround(top));
        // A crest above the picture is cut off at row 0, while depth is still measured from the
        // real crest. A crest at or below the waterline leaves the column untouched.
        for (int y = std::max(0, yTop); y < waterline; ++y) {
            float altitude = static_cast<float>(waterline - y);
            float depth = static_cast<float>(y - yTop);
            // Spurs and gullies run down and sideways from the crags of the crest.
            float wander = (fbm2(fx / 45.0f, y / 45.0f, r.seed + 9U, 4) - 0.5f) * depth * 0.9f;
            // The lower a pixel lies, the wider the part of the crest that shades it: the span is
            // 2 at the crest and 32 at a depth of 100. Fine crags therefore show near the top and
            // broad flanks near the foot.
            float slope = crest.slope(fx + wander, 2.0f + depth * 0.3f);
            float rock = fbm2(fx / 14.0f, y / 18.0f, r.seed + 13U, 4);
            // A slope rising to the right faces left. With slope 0.2 and neutral rock noise, light
            // from the left gives 0.5 + 0.3 = 0.8 and light from the right gives 0.2.
            float light = clamp01(0.5f - sunSide * slope * 1.5f + (rock - 0.5f) * 0.7f);
            Rgb col = mix(r.shade, r.lit, light);
            float trees = fbm2(fx / 3.0f, y / 2.5f, r.seed + 17U, 2);
            // The tree line follows the crest, so low parts of a ridge keep a bare top too. A
            // crest of 100 puts it at 53, give or take 12.5 pixels of noise.
            float treeLine = top * 0.45f + 8.0f + 25.0f * (fbm1(fx / 25.0f, r.seed + 19U, 3) - 0.5f);
            // Forest is complete 12 pixels below the tree line. It is applied before the snow, so
            // snow lies on top where the two overlap.
            float forest = smoothstep(treeLine, treeLine - 12.0f, altitude);
            col = mix(col, mix(r.foot, r.foot * 0.65f, trees) * (0.8f + 0.4f * light), forest);
            // The noise moves the snow edge up to 22.5 pixels up or down, so that it does not form
            // a level line.
            float snowEdge = r.snowLine + 45.0f * (fbm2(fx / 30.0f, y / 14.0f, r.seed + 21U, 4) - 0.5f);
            // Snow needs enough height and ground that can hold it: slopes up to 0.8 keep it in
            // full, and from 1.8 on the rock is bare.
            float snow = smoothstep(snowEdge - 3.0f, snowEdge + 5.0f, altitude) * smoothstep(1.8f, 0.8f, std::fabs(slope));
            float gully = fbm2(fx / 6.0f + wander * 0.08f, y / 30.0f, r.seed + 23U, 4);
            // Gullies take away up to 80 percent of the snow. Darker slopes get a small bonus
            // towards the threshold, so bare streaks are more common in shadow.
            snow *= 1.0f - 0.8f * smoothstep(0.56f, 0.68f, gully + 0.1f * (1.0f - light));
            col = mix(col, mix(r.snowShade, r.snowLit, light), snow);
            float rim = smoothstep(2.5f, 0.0f, depth);  // soften the crest against the sky
            // Reads the pixel already on the canvas, so the background must be finished. The crest
            // row is half background, and the effect is gone 2.5 pixels further down.
            c.at(x, y) = mix(col, c.at(x, y), rim * 0.5f);
        }
    }
}

// A soft horizontal bank of fog or haze hanging in front of whatever is already painted.
void paint_fog_band(Canvas& c, float centreY, float thickness, Rgb colour, float strength, uint32_t seed) {
    for (int y = 0; y < c.h; ++y) {
        float d = (y - centreY) / thickness;
        float profile = std::exp(-d * d);
        // Skips rows more than about 2.15 thicknesses from the centre, where the bell curve is too
        // faint to matter. A thickness of 40 therefore reaches some 86 rows each way.
        if (profile < 0.01f) continue;
        for (int x = 0; x < c.w; ++x) {
            float n = fbm2(x / 120.0f, y / 22.0f, seed, 4);
            // The noise factor runs from 0.45 to 1.35, so the strongest spots may exceed 1; blend
            // clamps the amount.
            c.blend(x, y, colour, strength * profile * (0.45f + 0.9f * n));
        }
    }
}

// A red fishing hut with white trim, a dark turf roof and a small window, standing on a jetty.
void paint_hut(Canvas& c, int x0, int baseY, int size, float shade, Rgb window) {
    // Integer proportions: size 18 gives walls 12 high and a roof rising 9 more, so the ridge is
    // 21 rows above baseY.
    const int height = size * 2 / 3, roofTop = baseY - height - size / 2;
    const Rgb red = rgb(170, 32, 24) * shade, roof = rgb(52, 44, 34) * shade, white = rgb(235, 232, 220) * shade;
    // The right and bottom bounds are exclusive. Later boxes cover earlier ones, which is why the
    // wall comes first and why trim is a larger white box with the door or window set inside it.
    auto box = [&](int left, int top, int right, int bottom, Rgb col) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) c.blend(x, y, col, 1.0f);
    };
    box(x0, baseY - height, x0 + size, baseY, red);
    box(x0, baseY - height, x0 + 1, baseY, white);  // corner boards
    box(x0 + size - 1, baseY - height, x0 + size, baseY, white);
    const int door = x0 + size / 4, doorTop = baseY - height * 2 / 3;
    box(door - 1, doorTop - 1, door + 3, baseY, white);
    box(door, doorTop, door + 2, baseY, rgb(40, 20, 18) * shade);
    const int win = x0 + size * 5 / 8, winTop = baseY - height * 3 / 4;
    box(win - 1, winTop - 1, win + 3, winTop + 3, white);
    // The window colour is not multiplied by shade, so a dark hut can still show a lit window.
    box(win, winTop, win + 2, winTop + 2, window);
    for (int y = roofTop; y <= baseY - height; ++y) {
        // The roof widens evenly from a single pixel at the ridge. For size 18 the lowest of its
        // ten rows has half = 9 * 11 / 10 = 9, a width of 19 against a wall of 18. The added 1
        // keeps the divisor above zero.
        int half = (y - roofTop) * (size / 2 + 2) / (baseY - height - roofTop + 1);
        box(x0 + size / 2 - half, y, x0 + size / 2 + half + 1, y + 1, roof);
    }
    // The pictures pass the row just above the waterline as baseY, so the jetty touches the water
    // and the hut is mirrored with the land.
    box(x0 - 5, baseY, x0 + size + 5, baseY + 1, rgb(60, 60, 55) * shade);  // the jetty
}

// ---------------------------------------------------------------- water

// Mirrors everything above the waterline into the water, with wavy distortion and the water's own tint.
void paint_water(Canvas& c, int waterline, Rgb deep, float tint, uint32_t seed) {
    // Replaces each row from the waterline down, so land and huts must be finished before and
    // ripples or glitter come after.
    for (int y = waterline; y < c.h; ++y) {
        float t = static_cast<float>(y - waterline) / static_cast<float>(c.h - waterline);
        for (int x = 0; x < c.w; ++x) {
            // Noise that changes slowly along x and quickly along y shifts the image in thin
            // horizontal strips. The shift is at most 1 pixel at the shore and 5.5 near the bottom
            // edge.
            float wobble = (fbm2(x / 70.0f, y / 3.0f, seed, 3) - 0.5f) * (2.0f + 9.0f * t);
            // With the waterline at 300, row 300 mirrors row 299 and row 400 mirrors row 199,
            // before the wobble. At the picture sizes used here the source stays above the
            // waterline, so no row reads water that was already painted.
            int srcY = 2 * waterline - y - 1 + static_cast<int>(std::lround(wobble * 0.3f));
            Rgb reflected = c.at_clamped(x + static_cast<int>(std::lround(wobble)), srcY);
            // The water's own colour gains weight towards the viewer: a tint of 0.45 at the shore
            // grows to about 0.75 at the bottom.
            c.at(x, y) = mix(reflected * 0.85f, deep, tint + (1.0f - tint) * 0.55f * t);
        }
    }
}

void paint_ripples(Canvas& c, int waterline, Rgb colour, int count, float strength, uint32_t seed) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        float t = rnd.next();
        // Squaring t crowds the ripples near the shore, as distance would. With the waterline at
        // 300 and 178 usable rows, t = 0.5 lands at 300 + 2 + 44 = 346.
        int y = waterline + 2 + static_cast<int>(t * t * static_cast<float>(c.h - waterline - 3));
        // Nearer ripples are longer, from half the drawn length at the shore to one and a half
        // times at the bottom.
        float len = rnd.range(30.0f, 140.0f) * (0.5f + t);
        float cx = rnd.range(-20.0f, static_cast<float>(c.w) + 20.0f);
        for (int x = static_cast<int>(cx - len / 2); x < static_cast<int>(cx + len / 2); ++x) {
            float u = (x - cx) / (len / 2);
            // u runs from -1 to 1 along the dash, so it is strongest in the middle and fades to
            // nothing at both ends.
            c.blend(x, y, colour, strength * (1.0f - u * u));
        }
    }
}

// The sun's glitter: short bright dashes on the water beneath the sun.
void paint_glitter(Canvas& c, int waterline, float sunX, Rgb colour, float spread, uint32_t seed) {
    Random rnd(seed);
    for (int i = 0; i < 260; ++i) {
        float t = rnd.next();
        int y = waterline + 1 + static_cast<int>(t * static_cast<float>(c.h - waterline - 2));
        // The sum of two draws minus 1 favours values near 0, so the dashes gather under the sun.
        // The path widens from 0.4 to 1.4 times spread towards the viewer.
        float cx = sunX + (rnd.next() + rnd.next() - 1.0f) * spread * (0.4f + t);
        float len = rnd.range(4.0f, 22.0f) * (0.5f + t);
        float s = rnd.range(0.3f, 0.9f) * (1.0f - 0.6f * t);
        for (int x = static_cast<int>(cx - len / 2); x < static_cast<int>(cx + len / 2); ++x) c.blend(x, y, colour, s);
    }
}

void paint_rain(Canvas& c, Rgb colour, int count, uint32_t seed) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        // Starting points may lie left of and above the picture, so that streaks also enter across
        // those borders instead of leaving them empty.
        float x = rnd.range(-40.0f, static_cast<float>(c.w)), y = rnd.range(-20.0f, static_cast<float>(c.h));
        float len = rnd.range(8.0f, 20.0f), s = rnd.range(0.06f, 0.18f);
        for (int k = 0; k < static_cast<int>(len); ++k)
            c.blend(static_cast<int>(x + k * 0.25f), static_cast<int>(y + k), colour, s);
    }
}

void add_grain(Canvas& c, float amount, uint32_t seed) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // One value goes into the three channels, so grain changes brightness and not hue. An
            // amount of 0.015 is about 2 steps of 255 in either direction. Seeding by position
            // makes it independent of painting order.
            float n = (hash01(x, y, seed) - 0.5f) * amount;
            c.at(x, y) = c.at(x, y) + Rgb{n, n, n};
        }
}

// ---------------------------------------------------------------- the five pictures

// Each picture fills the show.
constexpr int kShowW = fjv::platform::kShowSize.w, kShowH = fjv::platform::kShowSize.h;

// Layers go on from back to front: sky, sun, clouds, ridges from far to near, hut, then the water
// that mirrors them, then ripples. Grain comes last so that it covers the reflection too instead
// of being mirrored.
Canvas paint_summer_morning() {
    Canvas c(kShowW, kShowH);
    const int water = 300;
    paint_sky(c, water, rgb(28, 86, 205), rgb(90, 155, 232), rgb(180, 215, 242));
    paint_sun(c, 120, 70, 16, rgb(255, 252, 235), rgb(255, 240, 200), 60);
    paint_clouds(c, 200, rgb(255, 255, 255), rgb(170, 190, 215), 0.42f, 1.8f, 11);
    // The last argument is -1 because the sun stands at x = 120, in the left part; it has to agree
    // with the sun's position for the slopes to be lit from the right side.
    paint_ridge(c, water, {150, 110, 165, 90, 5, rgb(150, 170, 195), rgb(95, 115, 150), rgb(110, 140, 150),
                           100, rgb(250, 252, 255), rgb(170, 190, 225), 101}, -1);
    paint_ridge(c, water, {200, 30, 120, 80, 4, rgb(80, 140, 70), rgb(40, 80, 60), rgb(30, 90, 45),
                           185, rgb(245, 248, 250), rgb(170, 190, 215), 102}, -1);
    paint_ridge(c, water, {60, 10, 190, 70, 4, rgb(90, 150, 60), rgb(36, 78, 44), rgb(28, 84, 36),
                           175, rgb(245, 248, 250), rgb(170, 190, 215), 103}, -1);
    paint_hut(c, 150, water - 1, 18, 1.0f, rgb(60, 80, 110));
    paint_water(c, water, rgb(10, 58, 140), 0.45f, 104);
    paint_ripples(c, water, rgb(200, 225, 245), 70, 0.35f, 105);
    add_grain(c, 0.015f, 106);
    return c;
}

Canvas paint_golden_sunset() {
    Canvas c(kShowW, kShowH);
    const int water = 310;
    paint_sky(c, water, rgb(70, 40, 110), rgb(225, 95, 90), rgb(255, 185, 80));
    // Here the clouds come before the sun, so the disc and its glow lie over them.
    paint_clouds(c, 230, rgb(255, 160, 130), rgb(150, 60, 100), 0.46f, 4.0f, 21);
    paint_sun(c, 330, 262, 20, rgb(255, 235, 170), rgb(255, 160, 60), 90);
    paint_ridge(c, water, {120, 38, 130, 60, 5, rgb(160, 80, 110), rgb(130, 65, 100), rgb(150, 75, 100),
                           999, {}, {}, 201}, 1);
    paint_ridge(c, water, {230, 25, 90, 90, 4, rgb(70, 30, 60), rgb(45, 20, 45), rgb(40, 18, 38),
                           999, {}, {}, 202}, 1);
    paint_ridge(c, water, {40, 15, 220, 80, 4, rgb(55, 24, 48), rgb(36, 16, 34), rgb(30, 14, 30),
                           999, {}, {}, 203}, 1);
    paint_water(c, water, rgb(90, 40, 70), 0.3f, 204);
    // The glitter must use the same x as the sun, here 330, to lie beneath it. paint_winter_day
    // does the same with 430.
    paint_glitter(c, water, 330, rgb(255, 220, 140), 60, 205);
    paint_ripples(c, water, rgb(255, 170, 110), 50, 0.3f, 206);
    add_grain(c, 0.015f, 207);
    return c;
}

Canvas paint_winter_day() {
    Canvas c(kShowW, kShowH);
    const int water = 305;
    paint_sky(c, water, rgb(150, 180, 215), rgb(210, 222, 236), rgb(250, 230, 212));
    paint_sun(c, 430, 100, 13, rgb(255, 252, 240), rgb(125, 100, 75), 45);
    paint_clouds(c, 180, rgb(245, 248, 252), rgb(185, 195, 212), 0.3f, 2.5f, 31);
    paint_ridge(c, water, {140, 175, 120, 95, 6, rgb(150, 155, 170), rgb(95, 105, 130), rgb(130, 140, 160),
                           40, rgb(252, 250, 248), rgb(150, 170, 210), 301}, 1);
    paint_ridge(c, water, {210, 40, 100, 85, 4, rgb(120, 120, 130), rgb(60, 68, 90), rgb(50, 62, 70),
                           50, rgb(252, 250, 248), rgb(140, 160, 205), 302}, 1);
    paint_ridge(c, water, {50, 20, 200, 75, 4, rgb(110, 110, 120), rgb(55, 62, 85), rgb(45, 58, 64),
                           45, rgb(252, 250, 248), rgb(135, 155, 200), 303}, 1);
    paint_water(c, water, rgb(195, 205, 220), 0.4f, 304);
    paint_glitter(c, water, 430, rgb(255, 245, 220), 40, 305);
    paint_ripples(c, water, rgb(225, 232, 242), 60, 0.35f, 306);
    add_grain(c, 0.015f, 307);
    return c;
}

Canvas paint_aurora_night() {
    Canvas c(kShowW, kShowH);
    const int water = 315;
    paint_sky(c, water, rgb(8, 10, 32), rgb(16, 26, 62), rgb(30, 52, 84));
    paint_stars(c, water, 420, 41);
    paint_aurora(c, 165, 140, 35, 1.0f, 42);
    paint_aurora(c, 105, 90, 25, 0.45f, 44);
    // Painted after the stars and the aurora so that the disc covers them.
    paint_sun(c, 95, 62, 9, rgb(235, 238, 225), rgb(120, 140, 180), 35);  // the moon
    paint_ridge(c, water, {110, 80, 140, 80, 5, rgb(70, 95, 120), rgb(40, 55, 85), rgb(30, 45, 65),
                           70, rgb(170, 200, 215), rgb(90, 110, 150), 401}, -1);
    paint_ridge(c, water, {190, 20, 110, 80, 4, rgb(30, 40, 62), rgb(18, 24, 44), rgb(14, 22, 34),
                           140, rgb(140, 165, 190), rgb(70, 85, 120), 402}, -1);
    paint_ridge(c, water, {50, 10, 180, 70, 4, rgb(26, 36, 58), rgb(14, 20, 38), rgb(12, 18, 30),
                           140, rgb(140, 165, 190), rgb(70, 85, 120), 403}, -1);
    // The hut is darkened to 0.45 but its window keeps full brightness, and since the water
    // follows, the light is reflected as well.
    paint_hut(c, 470, water - 1, 16, 0.45f, rgb(255, 205, 100));  // someone is still awake
    paint_water(c, water, rgb(10, 22, 42), 0.25f, 404);
    paint_ripples(c, water, rgb(90, 200, 150), 40, 0.2f, 405);
    add_grain(c, 0.012f, 406);
    return c;
}

Canvas paint_misty_rain() {
    Canvas c(kShowW, kShowH);
    const int water = 295;
    const Rgb fog = rgb(180, 202, 190);
    paint_sky(c, water, rgb(130, 150, 144), rgb(165, 185, 176), rgb(192, 210, 200));
    paint_clouds(c, 200, rgb(205, 216, 210), rgb(115, 132, 128), 0.55f, 2.0f, 51);
    paint_ridge(c, water, {170, 130, 150, 100, 5, rgb(120, 145, 145), rgb(100, 125, 128), rgb(110, 135, 135),
                           999, {}, {}, 501}, -1);
    // Each fog band veils the ridges painted so far and is partly hidden by the next one, which is
    // what separates the distances. Moving a band changes what it covers.
    paint_fog_band(c, 230, 40, fog, 0.75f, 502);
    paint_ridge(c, water, {190, 40, 120, 80, 4, rgb(60, 100, 95), rgb(40, 75, 75), rgb(38, 72, 62),
                           999, {}, {}, 503}, -1);
    paint_fog_band(c, 265, 28, fog, 0.65f, 504);
    paint_ridge(c, water, {70, 15, 150, 60, 4, rgb(46, 82, 74), rgb(28, 58, 56), rgb(26, 56, 46),
                           999, {}, {}, 505}, -1);
    paint_hut(c, 430, water - 1, 16, 0.85f, rgb(70, 90, 95));
    paint_fog_band(c, 290, 14, fog, 0.45f, 506);
    paint_water(c, water, rgb(100, 135, 124), 0.45f, 507);
    paint_ripples(c, water, rgb(190, 205, 200), 90, 0.3f, 508);
    // Rain follows the water so that it falls in front of the whole scene and is not mirrored.
    paint_rain(c, rgb(225, 235, 235), 2600, 509);
    add_grain(c, 0.02f, 510);
    return c;
}

// ---------------------------------------------------------------- setup picture lettering

struct Point { float x, y; };
using Stroke = std::vector<Point>;

// Quarter or half arcs for the round letters; angles in degrees, 0 = right, 90 = down.
Stroke arc(Point centre, float rx, float ry, float from, float to) {
    Stroke s;
    for (int i = 0; i <= 12; ++i) {
        float a = (from + (to - from) * static_cast<float>(i) / 12.0f) * 3.14159265f / 180.0f;
        s.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return s;
}

// Joins end to end, with a straight segment bridging any distance between the parts. Shared points
// are kept twice, as in J, and segment_distance copes with the zero-length segment that results.
Stroke join(Stroke a, const Stroke& b) { a.insert(a.end(), b.begin(), b.end()); return a; }

// Glyphs in a unit box, x to the right and y downwards.
std::vector<Stroke> glyph(char letter) {
    switch (letter) {
    case 'F': return {{{0, 1}, {0, 0}, {1, 0}}, {{0, 0.48f}, {0.75f, 0.48f}}};
    case 'J': return {join(join({{0.25f, 0}, {1, 0}}, {{1, 0}}), arc({0.5f, 0.65f}, 0.5f, 0.35f, 0, 180))};
    case 'O': return {arc({0.5f, 0.5f}, 0.5f, 0.5f, 0, 360)};
    case 'R': return {join({{0, 1}, {0, 0}, {0.55f, 0}}, join(arc({0.55f, 0.25f}, 0.42f, 0.25f, -90, 90), {{0, 0.5f}})),
                      {{0.5f, 0.5f}, {1, 1}}};
    case 'D': return {join({{0.4f, 1}, {0, 1}, {0, 0}, {0.4f, 0}}, arc({0.4f, 0.5f}, 0.6f, 0.5f, -90, 90))};
    case 'V': return {{{0, 0}, {0.5f, 1}, {1, 0}}};
    case 'U': return {join(join({{0, 0}}, arc({0.5f, 0.55f}, 0.5f, 0.45f, 180, 0)), {{1, 0}})};
    case 'E': return {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.48f}, {0.8f, 0.48f}}};
    // An unknown letter yields no strokes, and layout_line still advances, so it leaves a blank of
    // one letter's width.
    default: return {};
    }
}

float segment_distance(Point p, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    // Projects p onto the line and keeps the foot within the segment, which gives round ends and
    // corners. When both ends coincide it measures the distance to that point.
    float t = len2 > 0 ? clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2) : 0.0f;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Lays out a line of letters in pixel space: each glyph box is w x h, with a slight forward slant.
std::vector<Stroke> layout_line(const std::string& text, float left, float top, float w, float h, float gap) {
    std::vector<Stroke> strokes;
    for (size_t i = 0; i < text.size(); ++i) {
        float x0 = left + static_cast<float>(i) * (w + gap);
        for (Stroke s : glyph(text[i])) {
            // The slant moves the top of a letter right by 12 percent of its height and leaves the
            // baseline in place: 3.5 pixels for a height of 29.
            for (Point& p : s) p = {x0 + p.x * w + (1.0f - p.y) * h * 0.12f, top + p.y * h};
            strokes.push_back(std::move(s));
        }
    }
    return strokes;
}

float distance_to(const std::vector<Stroke>& strokes, Point p) {
    // Without segments this large value is returned, so the caller's width tests fail and nothing
    // is drawn.
    float best = 1e9f;
    for (const Stroke& s : strokes)
        for (size_t i = 0; i + 1 < s.size(); ++i) best = std::min(best, segment_distance(p, s[i], s[i + 1]));
    return best;
}

// Palette layout of the setup picture: a cloud ramp, the same ramp in shadow, a golden fill ramp and the outline.
constexpr int kCloudBase = 0, kCloudSteps = 128, kShadowBase = 128, kShadowSteps = 32;
constexpr int kFillBase = 160, kFillSteps = 64, kOutline = 224;

Rgb cloud_colour(float t) {
    return t < 0.5f ? mix(rgb(30, 80, 190), rgb(110, 165, 235), t / 0.5f) : mix(rgb(110, 165, 235), rgb(252, 253, 255), (t - 0.5f) / 0.5f);
}

std::array<Color, 256> setup_palette() {
    std::array<Color, 256> pal{};
    auto put = [&](int i, Rgb c) {
        auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        pal[static_cast<size_t>(i)] = {ch(c.r), ch(c.g), ch(c.b), 255};
    };
    for (int i = 0; i < kCloudSteps; ++i) put(kCloudBase + i, cloud_colour(i / (kCloudSteps - 1.0f)));
    // The same colours at 55 percent brightness in fewer steps. The same sky value therefore
    // selects the matching tone in either ramp, and clouds continue through the shadow.
    for (int i = 0; i < kShadowSteps; ++i) put(kShadowBase + i, cloud_colour(i / (kShadowSteps - 1.0f)) * 0.55f);
    for (int i = 0; i < kFillSteps; ++i) {
        float t = i / (kFillSteps - 1.0f);
        put(kFillBase + i, t < 0.45f ? mix(rgb(255, 252, 215), rgb(255, 210, 60), t / 0.45f)
                                     : mix(rgb(255, 210, 60), rgb(235, 120, 25), (t - 0.45f) / 0.55f));
    }
    for (int i = kOutline; i < 256; ++i) put(i, mix(rgb(10, 18, 70), rgb(25, 45, 125), (i - kOutline) / 31.0f));
    return pal;
}

std::vector<Uint8> paint_setup_picture(int w, int h) {
    const float gw = 16, gh = 29, gap = 5.0f, radius = 2.4f, border = 1.7f;
    // Centres the line: five letters and four gaps take 100 of 121 pixels, leaving 10.5 at each
    // side. The further 1.5 to the left balances the slant, so the line starts at x = 9.
    const float line1 = (static_cast<float>(w) - (5 * gw + 4 * gap)) / 2.0f - 1.5f;
    const float line2 = (static_cast<float>(w) - (3 * gw + 2 * gap)) / 2.0f - 1.5f;
    std::vector<Stroke> lines[2] = {layout_line("FJORD", line1, 9, gw, gh, gap), layout_line("VUE", line2, 51, gw, gh, gap)};
    std::vector<Uint8> pix(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are measured from the centre of the pixel.
            Point p{x + 0.5f, y + 0.5f};
            float cloud = smoothstep(0.32f, 0.8f, fbm2(x / 26.0f, y / 16.0f, 61U));
            float sky = clamp01(0.15f + 0.3f * y / h + 0.85f * cloud);
            Uint8 index = static_cast<Uint8>(kCloudBase + std::lround(sky * (kCloudSteps - 1)));
            for (int line = 0; line < 2; ++line) {
                float d = distance_to(lines[line], p);
                // Testing a point 2.5 pixels up and to the left has the effect of casting the
                // shadow down and to the right.
                float shadow = distance_to(lines[line], {p.x - 2.5f, p.y - 2.5f});
                // The shadow is left out where this line's own fill or outline goes. The shadow of
                // the upper line ends near row 45 and the outline of the lower one begins near 47,
                // so the second pass does not spoil the first.
                if (shadow < radius + border && d >= radius + border)
                    index = static_cast<Uint8>(kShadowBase + std::lround(sky * (kShadowSteps - 1)));
                float top = line == 0 ? 9.0f : 51.0f;
                if (d < radius) {
                    // The fill ramp spans the letter plus the stroke's radius at both ends: on the
                    // first line y = 6.6 gives 0 and y = 40.4 gives 1.
                    float t = clamp01((p.y - top + radius) / (gh + 2 * radius));
                    index = static_cast<Uint8>(kFillBase + std::lround(t * (kFillSteps - 1)));
                } else if (d < radius + border) {
                    // The offset goes from 0 at the fill to 16 at the outer rim, well inside the
                    // 32 outline entries.
                    index = static_cast<Uint8>(kOutline + std::lround(16.0f * (d - radius) / border));
                }
            }
            pix[static_cast<size_t>(y * w + x)] = index;
        }
    return pix;
}

// ---------------------------------------------------------------- icon

enum Vga : Uint8 { Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver, Grey, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White };

std::array<Color, 16> vga_palette() {
    return {{{0, 0, 0, 255}, {128, 0, 0, 255}, {0, 128, 0, 255}, {128, 128, 0, 255},
             {0, 0, 128, 255}, {128, 0, 128, 255}, {0, 128, 128, 255}, {192, 192, 192, 255},
             {128, 128, 128, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255},
             {0, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}}};
}

// The land above the water: a big snow-capped peak, a smaller one behind it and green shores.
Uint8 icon_land(int x, int y, Uint8 sky) {
    const int water = 21;
    int bigPeak = 5 + std::abs(x - 12);                   // crest of the big mountain
    // Integer arithmetic gives this flank a gentler slope: x = 20 is 4 columns off the summit, so
    // its crest is at 10 + 3 = 13.
    int smallPeak = 10 + std::abs(x - 24) * 3 / 4;        // crest of the mountain behind
    // True for every third column, which lowers the snow by one row there for a ragged edge.
    bool snowEdge = ((x * 7) % 3) == 0;
    if (y >= bigPeak && y < water) {
        if (y < 10 + (snowEdge ? 1 : 0)) return White;
        if (y >= 18 - ((x * 5) % 7 < 2 ? 1 : 0)) return Green;
        return x <= 12 ? Silver : Grey;
    }
    if (y >= smallPeak && y < water) {
        if (y < 13 + (snowEdge ? 1 : 0)) return White;
        if (y >= 18) return Green;
        return x <= 24 ? Teal : Navy;
    }
    return sky;
}

Uint8 icon_pixel(int x, int y) {
    if (x == 0 || y == 0 || x == 31 || y == 31) return Navy;
    // Must equal the water row in icon_land, or shore and reflection would no longer meet.
    const int water = 21;
    if (y < water) {
        // Rows 8 to 11 alternate the two blues in a checkerboard, a blend made from the fixed
        // colours.
        Uint8 sky = y < 8 ? Blue : (y < 12 && (x + y) % 2 == 0) ? Blue : Aqua;
        // The sun replaces the sky colour before the land is looked up, so a mountain in front
        // would cover it.
        if (std::hypot(x - 26.0f, y - 5.0f) < 2.6f) sky = Yellow;
        if (x >= 26 && x <= 28 && y >= 17 && y <= 19) return (x == 27 && y == 19) ? Maroon : Red;  // the hut
        if ((y == 16 && x >= 26 && x <= 28) || (y == 15 && x == 27)) return Maroon;
        return icon_land(x, y, sky);
    }
    // Mirrors with the height squeezed by half as much again: row 21 shows row 20, and row 30
    // shows 20 - 13 = 7. The hut is drawn outside icon_land and has no reflection.
    Uint8 mirrored = icon_land(x, water - 1 - (y - water) * 3 / 2, Blue);
    if ((y == 23 && x > 4 && x < 12) || (y == 26 && x > 16 && x < 25) || (y == 29 && x > 6 && x < 20)) return Aqua;
    // The reflection uses a darker colour for each kind of land, and sky becomes plain blue.
    switch (mirrored) {
    case White: return Silver;
    case Silver: case Grey: case Teal: case Navy: return Navy;
    case Green: return Teal;
    default: return Blue;
    }
}

// ---------------------------------------------------------------- output

Uint8 to_byte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 3L, 255L)); }

// A BMP file as Windows' bitmaps are stored: the 14-byte file header, the 40-byte info header,
// the palette (blue, green, red, alpha), then the rows bottom-up, each padded to four bytes.
bool save_bmp(int w, int h, int bits, const std::vector<Uint8>& rows, const std::vector<Color>& palette,
              const std::filesystem::path& path) {
    // Rounds the row up to a multiple of four: 641 pixels of 24 bits are 1923 bytes and become
    // 1924, and 121 bytes become 124.
    const std::uint32_t pitch = static_cast<std::uint32_t>((w * bits / 8 + 3) & ~3);
    // A palette of 256 entries puts the pixels at 54 + 1024 = 1078; without a palette they start
    // at 54.
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
    const std::uint32_t image = pitch * static_cast<std::uint32_t>(h);
    std::vector<Uint8> out;
    // Writes the low byte first by hand, so the file does not depend on the byte order of the
    // machine.
    auto u16 = [&](std::uint32_t v) { out.push_back(Uint8(v)); out.push_back(Uint8(v >> 8)); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    out.push_back('B'); out.push_back('M');
    u32(offset + image); u32(0); u32(offset);
    // A positive height declares the rows as bottom-up, which is why the loop below counts down
    // from h - 1.
    u32(40); u32(static_cast<std::uint32_t>(w)); u32(static_cast<std::uint32_t>(h)); u16(1); u16(static_cast<std::uint32_t>(bits));
    u32(0); u32(image); u32(0); u32(0); u32(static_cast<std::uint32_t>(palette.size())); u32(0);
    for (const Color& c : palette) { out.push_back(c.b); out.push_back(c.g); out.push_back(c.r); out.push_back(c.a); }
    const std::size_t row_bytes = static_cast<std::size_t>(w * bits / 8);
    for (int y = h - 1; y >= 0; --y) {
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row_bytes);
        out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(row_bytes));
        out.resize(out.size() + (pitch - row_bytes), 0);
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // If the file could not be opened the stream is already in a failed state, the write does
    // nothing, and this returns false.
    return static_cast<bool>(f);
}

bool save_rgb(const Canvas& c, const std::filesystem::path& path) {
    std::vector<Uint8> rows(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h) * 3);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            Rgb p = c.px[static_cast<size_t>(y * c.w + x)];
            Uint8* at = rows.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(c.w) + static_cast<std::size_t>(x)) * 3;
            // 24-bit bitmaps store blue first, so the channels are swapped here and save_bmp can
            // copy the bytes unchanged.
            at[0] = to_byte(p.b); at[1] = to_byte(p.g); at[2] = to_byte(p.r);
        }
    return save_bmp(c.w, c.h, 24, rows, {}, path);
}

// Takes count colours from the pointer, so the array must hold at least that many, and the indices
// in pix should stay below count.
bool save_indexed(int w, int h, const std::vector<Uint8>& pix, const Color* colours, int count,
                  const std::filesystem::path& path) {
    return save_bmp(w, h, 8, pix, std::vector<Color>(colours, colours + count), path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // The error_code form does not throw. If the directory cannot be made, the failure shows up
    // when the files are written and is reported there.
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    // Remembers a failure but carries on, so one unwritable file does not stop the others. The
    // exit code is 1 if at least one failed, and 2 is kept for wrong usage.
    auto report = [&](bool saved, const std::filesystem::path& p) {
        if (!saved) std::fprintf(stderr, "paint_art: cannot write %s\n", p.string().c_str());
        ok = ok && saved;
    };

    // The position in this list decides the file number, and the loop below must run over exactly
    // as many entries.
    Canvas (*const pictures[])() = {paint_summer_morning, paint_golden_sunset, paint_winter_day, paint_aurora_night,
                                     paint_misty_rain};
    for (int i = 0; i < 5; ++i) {
        const auto path = out / ("01cs0" + std::to_string(i + 1) + ".bmp");
        report(save_rgb(pictures[i](), path), path);
    }

    const auto setupPalette = setup_palette();
    // The size is given twice and has to match, because save_bmp computes row positions from the
    // width alone.
    report(save_indexed(121, 89, paint_setup_picture(121, 89), setupPalette.data(), 256, out / "setup.bmp"),
           out / "setup.bmp");

    std::vector<Uint8> icon(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) icon[static_cast<size_t>(y * 32 + x)] = icon_pixel(x, y);
    const auto vga = vga_palette();
    report(save_indexed(32, 32, icon, vga.data(), 16, out / "icon.bmp"), out / "icon.bmp");

    return ok ? 0 : 1;
}
