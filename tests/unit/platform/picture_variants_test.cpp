// Every kind of bitmap file the pictures may come in decodes to the pixels it holds. The files
// are written here, so each pixel is known: every header (OS/2 1.x and 2.x, the basic one, V4,
// V5), every depth, bottom-up and top-down rows, bit fields with any masks, and run-length data
// with moves and early ends. ImageMagick reads the same files as a second opinion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/Errors.h"
#include "platform/pictures/BitmapDecode.h"
#include "platform/pictures/BitmapStream.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/Png.h"

#include "support/Harness.h"

namespace fjv {
namespace {

using platform::Color;
using platform::Rgb;
using Bytes = std::vector<unsigned char>;

enum Header { kCore = 12, kInfo = 40, kOs2 = 64, kV4 = 108, kV5 = 124 };
enum Compression { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };
using Masks = std::array<std::uint32_t, 3>;  // red, green, blue

struct Variant {
  const char* what;
  Header header;
  int bits;
  int compression = kRgb;
  bool top_down = false;
  Masks masks{};        // written with bit fields, and in V4 and V5 headers always
  int colors_used = 0;  // 0: the depth's full palette
  int width = 7, height = 5;
  Bytes rle = {};  // the run-length data
  // For run-length pictures, the palette index of each pixel as a hex digit, top row first.
  std::vector<std::string> rle_indices = {};
  // Whether ImageMagick gives the same pixels: it widens fields of other than 5, 6 or 8 bits by
  // a rule of its own (a 4-bit 8 is 128 there, 136 here), refuses run-length data that ends
  // before the top row and indices past the palette, and reads the OS/2 2.x palette's 4-byte
  // entries as 3-byte ones.
  bool magick = true;
  bool past_palette = false;  // indices reach past a short palette's end: those pixels are black
};

// The colours of the palettes, all different and none grey.
Color PaletteColor(int i) { return Rgb((i * 37 + 11) & 0xFF, (255 - i * 13) & 0xFF, (i * 71 + 5) & 0xFF); }

// What the file stores for pixel (x, y): bits inside and outside the masks alike.
std::uint32_t Raw(int x, int y) {
  std::uint32_t v = static_cast<std::uint32_t>(x * 7919 + y * 104729 + 12345);
  v ^= v << 13;
  v ^= v >> 17;
  v ^= v << 5;
  return v;
}

int PaletteSize(const Variant& v) { return v.colors_used ? v.colors_used : 1 << v.bits; }
// How many different indices the pixels use.
int IndexRange(const Variant& v) { return v.past_palette ? 1 << v.bits : PaletteSize(v); }

// The 8 bits of the field `mask` in `pixel`: the field's bits read from the top, over and over
// until 8 are filled; a field of more than 8 bits gives its top 8.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0, n = 0;
  while (!((mask >> shift) & 1)) ++shift;
  while (shift + n < 32 && ((mask >> (shift + n)) & 1)) ++n;
  const std::uint32_t v = (pixel & mask) >> shift;
  if (n >= 8) return static_cast<int>(v >> (n - 8));
  int out = 0;
  for (int bit = 0; bit < 8; ++bit) out = (out << 1) | static_cast<int>((v >> (n - 1 - bit % n)) & 1);
  return out;
}

Masks DefaultMasks(int bits) {
  return bits == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0x00FF00, 0x0000FF};
}

Color Expected(const Variant& v, int x, int y) {
  if (!v.rle_indices.empty()) {
    const char c = v.rle_indices[y][x];
    return PaletteColor(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  const std::uint32_t raw = Raw(x, y);
  if (v.bits <= 8) {
    const int index = static_cast<int>(raw % IndexRange(v));
    return index < PaletteSize(v) ? PaletteColor(index) : platform::kBlack;
  }
  if (v.bits == 24)
    return Rgb(static_cast<int>((raw >> 16) & 0xFF), static_cast<int>((raw >> 8) & 0xFF), static_cast<int>(raw & 0xFF));
  const std::uint32_t pixel = v.bits == 16 ? raw & 0xFFFF : raw;
  const Masks m = v.compression == kBitfields ? v.masks : DefaultMasks(v.bits);
  return Rgb(Channel(pixel, m[0]), Channel(pixel, m[1]), Channel(pixel, m[2]));
}

void Put(Bytes& b, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

Bytes Pixels(const Variant& v) {
  if (!v.rle.empty()) return v.rle;
  Bytes out;
  for (int r = 0; r < v.height; ++r) {
    const int y = v.top_down ? r : v.height - 1 - r;
    Bytes row;
    for (int x = 0; x < v.width; ++x) {
      const std::uint32_t raw = Raw(x, y);
      if (v.bits <= 8) {
        const std::uint32_t index = raw % IndexRange(v);
        const int per_byte = 8 / v.bits, slot = x % per_byte;
        if (slot == 0) row.push_back(0);
        row.back() |= static_cast<unsigned char>(index << (8 - v.bits * (slot + 1)));
      } else {
        Put(row, raw, v.bits / 8);
      }
    }
    row.resize((row.size() + 3) / 4 * 4, 0);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes Write(const Variant& v) {
  Bytes info;
  Put(info, v.header, 4);
  if (v.header == kCore) {
    Put(info, v.width, 2);
    Put(info, v.height, 2);
    Put(info, 1, 2);
    Put(info, v.bits, 2);
  } else {
    Put(info, v.width, 4);
    Put(info, static_cast<std::uint32_t>(v.top_down ? -v.height : v.height), 4);
    Put(info, 1, 2);
    Put(info, v.bits, 2);
    Put(info, v.compression, 4);
    Put(info, static_cast<std::uint32_t>(Pixels(v).size()), 4);
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, v.colors_used, 4);
    Put(info, 0, 4);
    if (v.header == kV4 || v.header == kV5) {
      for (const std::uint32_t m : v.masks) Put(info, m, 4);
      Put(info, 0, 4);           // alpha mask
      Put(info, 0x73524742, 4);  // sRGB
    }
    info.resize(v.header, 0);  // the rest: colour space, OS/2 fields, all zero
  }
  if (v.header == kInfo && v.compression == kBitfields)
    for (const std::uint32_t m : v.masks) Put(info, m, 4);
  if (v.bits <= 8)
    for (int i = 0; i < PaletteSize(v); ++i) {
      const Color c = PaletteColor(i);
      Put(info, c & 0xFFFFFF, v.header == kCore ? 3 : 4);
    }
  const Bytes pixels = Pixels(v);
  Bytes file = {'B', 'M'};
  Put(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size()), 4);
  Put(file, 0, 4);
  Put(file, static_cast<std::uint32_t>(14 + info.size()), 4);
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

std::vector<Variant> Variants() {
  // Run-length pictures of 7 x 5. Skipped pixels take palette colour 0.
  Variant rle8{"8 bits run-length: runs, an odd block, a move, early ends of line and picture", kInfo, 8, kRle8};
  rle8.rle = {
      3, 4, 0, 3, 9, 10, 11, 0, 1, 12, 0, 0,  // bottom row: 444 then 9 a b (padded), then c
      2, 5, 0, 2, 2, 1,  2,  6, 0, 0,         // next row: 55, move 2 right 1 up, 66 at x 4
      0, 4, 1, 2, 3, 4,  0,  0,               // the row after: block 1234, line ends early
      0, 1,                                   // the picture ends before its top row
  };
  rle8.colors_used = 16;
  rle8.magick = false;
  rle8.rle_indices = {
      "0000000", "1234000", "0000660", "5500000", "4449abc",
  };
  Variant rle4{"4 bits run-length: alternating runs, odd blocks, a move, early ends", kInfo, 4, kRle4};
  rle4.rle = {
      5, 0x12, 0,    3,    0xab, 0xc0, 0, 0,           // bottom row: 12121, then a b c, whose c falls off
      0, 2,    3,    1,    3,    0xef, 0, 0,           // from the next row's start 3 right, 1 up: efe
      0, 5,    0x34, 0x56, 0x70, 0x00, 2, 0x88, 0, 0,  // a block of 5 (padded): 34567, then 88
      0, 1,                                            // the picture ends before its top row
  };
  rle4.magick = false;
  rle4.rle_indices = {
      "0000000", "3456788", "000efe0", "0000000", "12121ab",
  };
  Variant rle8_full{"8 bits run-length: a run, a block, a move, every row reached", kInfo, 8, kRle8};
  rle8_full.rle = {7, 2, 0, 0, 0, 3, 1, 2, 3, 0, 0, 2, 2, 1, 2, 9, 0, 1};
  rle8_full.height = 3;
  rle8_full.rle_indices = {"0000099", "1230000", "2222222"};
  Variant rle4_full{"4 bits run-length: a run, an odd block, every row reached", kInfo, 4, kRle4};
  rle4_full.rle = {6, 0x5a, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0x00, 1, 0xf0, 0, 1};
  rle4_full.width = 6;
  rle4_full.height = 2;
  rle4_full.rle_indices = {"12345f", "5a5a5a"};
  return {
      {"1 bit, basic header, bottom-up", kInfo, 1, kRgb, false, {}, 0, 13, 5},
      {"1 bit, OS/2 1.x header", kCore, 1, kRgb, false, {}, 0, 13, 5},
      {"4 bits, basic header", kInfo, 4},
      {"4 bits, five colours used", kInfo, 4, kRgb, false, {}, 5},
      {"4 bits, top-down", kInfo, 4, kRgb, true},
      {"8 bits, basic header", kInfo, 8, kRgb, false, {}, 0, 5, 3},
      {"8 bits, top-down", kInfo, 8, kRgb, true, {}, 0, 5, 3},
      {"8 bits, 20 colours used", kInfo, 8, kRgb, false, {}, 20},
      {"4 bits, indices past the 3 colours used", kInfo, 4, kRgb, false, {}, 3, 7, 5, {}, {}, false, true},
      {"8 bits, OS/2 1.x header", kCore, 8, kRgb, false, {}, 0, 5, 3},
      {"8 bits, OS/2 2.x header", kOs2, 8, kRgb, false, {}, 0, 5, 3, {}, {}, false},
      {"8 bits, V5 header", kV5, 8},
      {"24 bits, basic header", kInfo, 24, kRgb, false, {}, 0, 5, 3},
      {"24 bits, top-down", kInfo, 24, kRgb, true, {}, 0, 5, 3},
      {"24 bits, OS/2 1.x header", kCore, 24},
      {"24 bits, OS/2 2.x header", kOs2, 24, kRgb, false, {}},
      {"24 bits, V4 header", kV4, 24},
      {"24 bits, V5 header, top-down", kV5, 24, kRgb, true},
      {"16 bits, no masks: 5-5-5", kInfo, 16, kRgb, false, {}, 0, 5, 3},
      {"16 bits, top-down", kInfo, 16, kRgb, true, {}, 0, 5, 3},
      {"16 bits, bit fields 5-6-5", kInfo, 16, kBitfields, false, {0xF800, 0x07E0, 0x001F}},
      {"16 bits, bit fields 4-4-4 in V4", kV4, 16, kBitfields, false, {0x0F00, 0x00F0, 0x000F}, 0, 7, 5, {}, {}, false},
      {"16 bits, bit fields 1-6-9", kV5, 16, kBitfields, false, {0x0001, 0x007E, 0xFF80}, 0, 7, 5, {}, {}, false},
      {"16 bits, V5 masks ignored without bit fields", kV5, 16, kRgb, false, {0x000F, 0x00F0, 0x0F00}},
      {"32 bits, no masks", kInfo, 32, kRgb, false, {}, 0, 5, 3},
      {"32 bits, bit fields 8-8-8 standard", kInfo, 32, kBitfields, false, {0xFF0000, 0x00FF00, 0x0000FF}},
      {"32 bits, bit fields byte-swapped", kV5, 32, kBitfields, false, {0x0000FF00, 0x00FF0000, 0xFF000000}},
      {"32 bits, bit fields 10-10-10, top-down",
       kV5,
       32,
       kBitfields,
       true,
       {0x3FF00000, 0x000FFC00, 0x000003FF},
       0,
       7,
       5,
       {},
       {},
       false},
      {"32 bits, bit fields 3-7-5 in the basic header",
       kInfo,
       32,
       kBitfields,
       false,
       {0x00000E00, 0x0007F000, 0x01F00000},
       0,
       7,
       5,
       {},
       {},
       false},
      {"32 bits, bit fields with no blue", kV4, 32, kBitfields, false, {0xFF000000, 0x0000FF00, 0}},
      rle8,
      rle4,
      rle8_full,
      rle4_full,
  };
}

// A check that the table above tests what it says: the decoded picture against the pixels it holds.
void ExpectPixels(const Variant& v, const platform::Surface& got, const std::string& who) {
  ASSERT_EQ(got.width(), v.width) << v.what << who;
  ASSERT_EQ(got.height(), v.height) << v.what << who;
  int wrong = 0;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x)
      if (got.pixel(x, y) != Expected(v, x, y) && ++wrong <= 3)
        ADD_FAILURE() << v.what << who << ": pixel (" << x << ", " << y << ") is " << std::hex << got.pixel(x, y)
                      << ", not " << Expected(v, x, y);
  EXPECT_EQ(wrong, 0) << v.what << who;
}

TEST(PictureVariants, EachDecodesToThePixelsItHolds) {
  for (const Variant& v : Variants()) {
    const Bytes file = Write(v);
    platform::Picture p;
    try {
      p = platform::DecodeBitmap(file.data(), file.size(), v.what);
    } catch (const platform::RuntimeError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ExpectPixels(v, p.image(), "");
  }
}

TEST(PictureVariants, ImageMagickReadsTheSamePixels) {
  const std::string dir = testing::TempDir("variants");
  for (const Variant& v : Variants()) {
    if (!v.magick) continue;
    const Bytes file = Write(v);
    std::ofstream(dir + "/v.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ASSERT_EQ(std::system(("cd '" + dir +
                           "' && rm -f ref.png && convert v.bmp -define png:exclude-chunk=gAMA -type TrueColor ref.png")
                              .c_str()),
              0)
        << v.what << ": ImageMagick is needed for this test";
    ExpectPixels(v, platform::ReadPng(dir + "/ref.png"), " (ImageMagick)");
  }
}

// Files the table's writer makes wrong on purpose: each is refused with its cause.
TEST(PictureVariants, BitFieldsThatCannotBeReadAreRefusedWithTheirCause) {
  struct Refused {
    Variant v;
    const char* cause;
  };
  const Refused cases[] = {
      {{"a mask in two runs", kV5, 32, kBitfields, false, {0x00F0F000, 0x000000FF, 0xFF000000}},
       "is not one run of bits"},
      {{"a 16-bit mask with a gap", kInfo, 16, kBitfields, false, {0xF800, 0x07E0, 0x0015}}, "is not one run of bits"},
      {{"Huffman coding in the OS/2 2.x header", kOs2, 16, kBitfields, false, {0xF800, 0x07E0, 0x001F}}, "Huffman"},
      {{"bit fields in a 24-bit picture", kInfo, 24, kBitfields, false, {0xFF0000, 0x00FF00, 0x0000FF}},
       "bit fields in a 24-bit"},
  };
  for (const Refused& r : cases) {
    const Bytes file = Write(r.v);
    try {
      platform::DecodeBitmap(file.data(), file.size(), "refused.bmp");
      ADD_FAILURE() << r.v.what << ": decoded";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), platform::err::kInvalidPicture) << r.v.what;
      EXPECT_NE(std::string(e.what()).find(r.cause), std::string::npos) << r.v.what << ": " << e.what();
    }
  }
}

// Fields narrower than 8 bits are widened by repeating their bits, so that a field's largest
// value is full intensity; wider fields keep their top 8 bits.
TEST(PictureVariants, AFieldIsWidenedTo8BitsByRepeatingItsBits) {
  struct Case {
    unsigned value;
    int bits;
    int widened;
  };
  const Case cases[] = {
      {0, 5, 0},   {1, 5, 8},       {16, 5, 132},   {31, 5, 255}, {1, 6, 4},   {32, 6, 130}, {63, 6, 255},
      {8, 4, 136}, {15, 4, 255},    {5, 3, 182},    {2, 2, 170},  {1, 1, 255}, {0, 1, 0},    {64, 7, 129},
      {77, 8, 77}, {1023, 10, 255}, {512, 10, 128}, {3, 10, 0},   {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::WidenField(c.value, c.bits), c.widened) << c.value << " in " << c.bits << " bits";
}


// What the decoder makes of a file or says against it is the same whether it is given the file
// whole or streamed in pieces of any size, the file cut anywhere (in the header, in the palette,
// just past the part kept whole, in the middle of a row), and whatever size the reader said the
// file had when it opened it (the file may grow or shrink while it is read). The pictures are
// made wider and taller so that their pixels lie past the head the stream keeps.
TEST(PictureVariants, AStreamedFileDecodesAsTheWholeFileDoes) {
  // What decoding gave: the pixels, or the error.
  struct Outcome {
    platform::Surface image;
    std::string error;
  };
  const auto outcome = [](const std::function<platform::Picture()>& decode) {
    try {
      return Outcome{decode().image(), ""};
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), platform::err::kInvalidPicture) << e.what();
      return Outcome{{}, e.what()};
    }
  };
  const std::size_t pieces[] = {1,
                                3,
                                7,
                                64,
                                platform::kBitmapHeadBytes - 1,
                                platform::kBitmapHeadBytes,
                                platform::kBitmapHeadBytes + 1,
                                4096,
                                std::size_t{1} << 30};
  // The size the reader says against the size of the bytes it gives, or none.
  const std::optional<long long> told[] = {0, 100, -100, std::nullopt};
  for (Variant v : Variants()) {
    if (v.rle.empty()) {
      v.width = 61;
      v.height = 23;
    }
    const Bytes file = Write(v);
    const std::size_t row = file.size() / static_cast<std::size_t>(v.height);
    const std::size_t cuts[] = {
        file.size(), file.size() - row / 2, file.size() - 1, platform::kBitmapHeadBytes + 3, 60, 20, 1};
    for (const std::size_t cut : cuts) {
      if (cut > file.size()) continue;
      const Bytes bytes(file.begin(), file.begin() + static_cast<long>(cut));
      const Outcome whole = outcome([&] { return platform::DecodeBitmap(bytes.data(), bytes.size(), "v.bmp"); });
      if (cut == file.size()) {
        EXPECT_EQ(whole.error, "") << v.what;
      }
      for (const std::size_t piece : pieces)
        for (const std::optional<long long> say : told) {
          const Outcome got = outcome([&] {
            platform::BitmapStream stream;
            if (say) stream.Expect(static_cast<std::size_t>(std::max(0LL, static_cast<long long>(cut) + *say)));
            for (std::size_t at = 0; at < cut; at += piece) stream.Take(bytes.data() + at, std::min(piece, cut - at));
            return stream.Finish("v.bmp");
          });
          const std::string label = std::string(v.what) + ", cut to " + std::to_string(cut) + " bytes, in pieces of " +
                                    std::to_string(piece) + ", the size said " +
                                    (say ? "off by " + std::to_string(*say) : "not at all");
          EXPECT_EQ(got.error, whole.error) << label;
          EXPECT_TRUE(got.image == whole.image) << label;
        }
    }
  }
}

}  // namespace
}  // namespace fjv
