/*
 * Turns the pixel data of a checked bitmap into a surface, relying on the offsets, palette size
 * and masks in BitmapInfo without checking them again. Uncompressed files go row by row through
 * BitmapRows, which can also be fed rows as they arrive; run-length files are decoded in one pass
 * over the whole data. Both take palette colours from the same padded table, while 16- and 32-bit
 * pixels go through one Field per channel.
 */
#include "platform/pictures/BitmapDecode.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace fjv::platform {
namespace {

std::uint32_t Le32(const unsigned char* p) {
  // The top byte is made unsigned before its shift, as 24 places could push it into an int's sign
  // bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Padded with black to the depth's full size, so that every index the pixels can hold names a colour.
std::vector<Color> Palette(const unsigned char* d, const BitmapInfo& b) {
  std::vector<Color> palette(std::size_t{1} << b.bits, kBlack);
  // CheckBitmap keeps `colors` within the 1 << bits entries made above, so this cannot write past
  // them.
  for (long long i = 0; i < b.colors; ++i) {
    const unsigned char* e = d + b.palette_at + i * b.palette_entry;
    // An entry is stored blue, green, red; a fourth byte, where there is one, is ignored.
    palette[static_cast<std::size_t>(i)] = Rgb(e[2], e[1], e[0]);
  }
  return palette;
}

}  // namespace

// One channel of a 16- or 32-bit pixel.
class BitmapRows::Field {
 public:
  explicit Field(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask)) {
    // Fields of up to 8 bits are widened once into a table, so a pixel costs only a lookup. A zero
    // mask has 0 bits and one entry, 0, so its channel stays 0.
    if (bits_ <= 8)
      for (unsigned v = 0; v < (1u << bits_); ++v) widened_[v] = static_cast<std::uint8_t>(WidenField(v, bits_));
  }
  int operator()(std::uint32_t pixel) const {
    const std::uint32_t v = (pixel & mask_) >> shift_;
    // A wider field keeps its top 8 bits: 1023 in 10 bits becomes 1023 >> 2 = 255.
    return bits_ <= 8 ? widened_[v] : static_cast<int>(v >> (bits_ - 8));
  }

 private:
  std::uint32_t mask_;
  int shift_, bits_;
  std::array<std::uint8_t, 256> widened_{};
};

BitmapRows::BitmapRows(const unsigned char* head, const BitmapInfo& info)
    : info_(info),
      image_(static_cast<int>(info.width), static_cast<int>(info.height)),
      stride_((info.width * info.bits + 31) / 32 * 4),
      palette_(info.bits <= 8 ? Palette(head, info) : std::vector<Color>{}),
      red_(std::make_unique<Field>(info.red_mask)),
      green_(std::make_unique<Field>(info.green_mask)),
      blue_(std::make_unique<Field>(info.blue_mask)) {}

BitmapRows::~BitmapRows() = default;

void BitmapRows::Row(int r, const unsigned char* p) {
  const int w = static_cast<int>(info_.width), h = static_cast<int>(info_.height);
  // Bottom-up files start with the lowest row, so with h = 10 row 0 of the file lands on row 9 of
  // the picture.
  Color* out = image_.row(info_.top_down ? r : h - 1 - r);
  const Field &red = *red_, &green = *green_, &blue = *blue_;
  switch (info_.bits) {
    case 1:
      // The leftmost pixel is the highest bit of its byte: x = 0 shifts by 7, x = 7 by 0.
      for (int x = 0; x < w; ++x) out[x] = palette_[(p[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (int x = 0; x < w; ++x) out[x] = palette_[(x & 1) ? p[x >> 1] & 0x0F : p[x >> 1] >> 4];
      break;
    case 8:
      for (int x = 0; x < w; ++x) out[x] = palette_[p[x]];
      break;
    case 16:
      for (int x = 0; x < w; ++x, p += 2) {
        const std::uint32_t v = p[0] | (p[1] << 8);
        out[x] = Rgb(red(v), green(v), blue(v));
      }
      break;
    case 24:
      for (int x = 0; x < w; ++x, p += 3) out[x] = Rgb(p[2], p[1], p[0]);
      break;
    case 32:
      for (int x = 0; x < w; ++x, p += 4) {
        const std::uint32_t v = Le32(p);
        out[x] = Rgb(red(v), green(v), blue(v));
      }
      break;
  }
}

namespace {

// Uncompressed rows, bottom-up unless the height said otherwise, each padded to 4 bytes.
Surface DecodeRows(const unsigned char* d, const BitmapInfo& b) {
  BitmapRows rows(d, b);
  for (int r = 0; r < b.height; ++r) rows.Row(r, d + b.pixels_at + r * rows.stride());
  return rows.Take();
}

// Run-length coded rows, always bottom-up: runs of one index (two alternating ones at 4 bits),
// blocks of indices given one by one, and the escapes for end of line, end of picture and a
// move right and up. Runs may reach into the row's padding; what lies past the picture is dropped.
Surface DecodeRunLength(const unsigned char* d, long long n, const BitmapInfo& b) {
  const long long w = b.width, h = b.height;
  const std::vector<Color> palette = Palette(d, b);
  // Filled with colour 0 beforehand, since moves and early ends leave pixels that no run writes.
  Surface image(static_cast<int>(w), static_cast<int>(h), palette[0]);
  const bool four = b.compression == bmp::kRle4;
  long long x = 0, y = 0, at = b.pixels_at;
  // `y` counts from the bottom and may equal `h` after the last end of line, so both bounds are
  // tested before the row is looked up.
  const auto put = [&](long long px, unsigned index) {
    if (px < w && y < h) image.row(static_cast<int>(h - 1 - y))[px] = palette[index];
  };
  while (at + 1 < n) {
    const unsigned count = d[at], code = d[at + 1];
    at += 2;
    if (count > 0) {
      // At 4 bits the high half comes first: a count of 3 with code 0x12 gives 1, 2, 1.
      for (unsigned i = 0; i < count; ++i) put(x + i, !four ? code : (i & 1) ? code & 0x0F : code >> 4);
      x += count;
    } else if (code == 0) {
      x = 0;
      ++y;
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      if (at + 1 >= n) break;
      x += d[at];
      y += d[at + 1];
      at += 2;
    } else {
      const long long bytes = four ? (code + 1) / 2 : code;
      // The indices must all be in the data before any is read; a missing pad byte does no harm,
      // as the loop then just ends.
      if (at + bytes > n) break;
      for (unsigned i = 0; i < code; ++i)
        put(x + i, !four ? d[at + i] : (i & 1) ? d[at + i / 2] & 0x0F : d[at + i / 2] >> 4);
      x += code;
      // Blocks are padded to an even length: 5 pixels at 4 bits take 3 bytes and move on by 4.
      at += (bytes + 1) / 2 * 2;
    }
  }
  return image;
}

}  // namespace

int WidenField(unsigned value, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return static_cast<int>(value >> (bits - 8)) & 0xFF;
  unsigned out = 0;
  int have = 0;
  // Repeats the bits until at least 8 are there, then drops the surplus at the bottom: 5 in 3 bits
  // grows to 101101101, and without its last bit is 182. `value` must fit in `bits`, or the copies
  // overlap.
  for (; have < 8; have += bits) out = (out << bits) | value;
  return static_cast<int>(out >> (have - 8));
}

Surface DecodeBitmapPixels(const unsigned char* data, std::size_t size, const BitmapInfo& info) {
  if (info.compression == bmp::kRle8 || info.compression == bmp::kRle4)
    return DecodeRunLength(data, static_cast<long long>(size), info);
  return DecodeRows(data, info);
}

}  // namespace fjv::platform
