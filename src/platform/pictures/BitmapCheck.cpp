#include "platform/pictures/BitmapCheck.h"

#include <bit>
#include <cstdint>

namespace fjv::platform {

using bmp::kBitfields;
using bmp::kJpeg;
using bmp::kPng;
using bmp::kRgb;
using bmp::kRle4;
using bmp::kRle8;

namespace {

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr long long kFileHeader = 14;

// Walks run-length coded pixels without decoding them: every run and every absolute block
// must stay inside its row (encoders may fill a row up to its padded width), every row inside
// the picture, and the data must end with the end-of-bitmap mark.
std::string CheckRunLength(const unsigned char* d, long long n, long long at, long long width, long long height,
                           bool four_bit) {
  const int bits = four_bit ? 4 : 8;
  const long long padded = (width * bits + 31) / 32 * 32 / bits;
  long long x = 0, y = 0;
  const auto past = [] { return std::string("run-length data runs past the picture"); };
  while (at + 1 < n) {
    const int count = d[at], code = d[at + 1];
    at += 2;
    if (count > 0) {
      x += count;
      if (x > padded || y >= height) return past();
      continue;
    }
    if (code == 0) {  // end of line
      x = 0;
      if (++y > height) return past();
    } else if (code == 1) {  // end of bitmap
      return {};
    } else if (code == 2) {  // move right and down
      if (at + 1 >= n) break;
      x += d[at];
      y += d[at + 1];
      at += 2;
      if (x > padded || y > height) return past();
    } else {  // `code` pixels given one by one, padded to a whole word
      x += code;
      if (x > padded || y >= height) return past();
      const long long bytes = four_bit ? (code + 1) / 2 : code;
      at += (bytes + 1) / 2 * 2;
      if (at > n) break;
    }
  }
  return "run-length data without an end";
}

constexpr long long kMasksAt = 54;  // in the version 2 to 5 headers, and right after the basic one

// A field's bits must be one run (or none): a pixel's channel is the value between them.
bool Contiguous(std::uint32_t mask) {
  if (mask == 0) return true;
  const std::uint32_t low = mask >> std::countr_zero(mask);
  return (low & (low + 1)) == 0;
}

// The fields of 16- and 32-bit pixels when the file does not give its own.
void DefaultMasks(BitmapInfo& b) {
  if (b.bits == 16) {
    b.red_mask = 0x7C00;
    b.green_mask = 0x03E0;
    b.blue_mask = 0x001F;
  } else if (b.bits == 32) {
    b.red_mask = 0xFF0000;
    b.green_mask = 0x00FF00;
    b.blue_mask = 0x0000FF;
  }
}

std::string Hex(std::uint32_t v) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return "0x" + digits;
}

// The checks of both looks; `walk_runs` walks run-length data, which lies past the head.
std::string Check(const unsigned char* d, long long n, bool walk_runs, BitmapInfo* out) {
  if (n < 2 || d[0] != 'B' || d[1] != 'M') return "not a bitmap file (no BM signature)";
  if (n < kFileHeader + 12) return "truncated bitmap header";
  const long long offset = Le32(&d[10]);
  const long long header = Le32(&d[14]);
  const bool core = header == 12;
  const bool os2v2 = header >= 16 && header <= 64 && header != 40 && header != 52 && header != 56;
  if (!core && !os2v2 && header != 40 && header != 52 && header != 56 && header != 108 && header != 124)
    return "unsupported bitmap header size " + std::to_string(header);
  if (n < kFileHeader + header) return "truncated bitmap header";

  BitmapInfo b;
  long long used = 0;
  std::uint32_t compression = bmp::kRgb;  // as the file says it, for the messages
  if (core) {
    b.width = Le16(&d[18]);
    b.height = Le16(&d[20]);
    b.bits = Le16(&d[24]);
  } else {
    b.width = static_cast<std::int32_t>(Le32(&d[18]));
    b.height = static_cast<std::int32_t>(Le32(&d[22]));
    b.bits = Le16(&d[28]);
    if (header >= 20) compression = Le32(&d[30]);
    b.compression = static_cast<int>(compression);
    if (header >= 36) used = Le32(&d[46]);
  }
  // Windows hands JPEG and PNG data to printers in a bitmap header; nothing draws them on a
  // screen. (In the OS/2 2.x header the same numbers mean other codings.)
  if (!core && !os2v2 && compression == kJpeg) return "JPEG-compressed bitmaps are not supported";
  if (!core && !os2v2 && compression == kPng) return "PNG-compressed bitmaps are not supported";
  const bool top_down = b.height < 0;
  if (top_down) b.height = -b.height;
  if (b.width <= 0 || b.height <= 0) return "bitmap has no pixels";
  if (b.width > kMaxPicturePixelBytes / 4 / b.height)
    return "bitmap too large (" + std::to_string(b.width) + " x " + std::to_string(b.height) + ")";
  if (b.bits != 1 && b.bits != 4 && b.bits != 8 && b.bits != 16 && b.bits != 24 && b.bits != 32)
    return "unsupported bit depth " + std::to_string(b.bits);
  const bool rle = b.compression == kRle8 || b.compression == kRle4;
  if (b.compression == kRle8 && b.bits != 8) return "run-length 8 data in a " + std::to_string(b.bits) + "-bit bitmap";
  if (b.compression == kRle4 && b.bits != 4) return "run-length 4 data in a " + std::to_string(b.bits) + "-bit bitmap";
  if (b.compression == kBitfields && b.bits != 16 && b.bits != 32)
    return "bit fields in a " + std::to_string(b.bits) + "-bit bitmap";
  if (b.compression != kRgb && !rle && b.compression != kBitfields)
    return "compression " + std::to_string(compression) + " is not supported";
  // In the OS/2 2.x header the number 3 means Huffman coding, not bit fields.
  if (os2v2 && b.compression == kBitfields) return "Huffman-coded bitmaps (OS/2) are not supported";
  if (rle && top_down) return "run-length data in a top-down bitmap";

  if (b.bits <= 8) {
    const long long most = 1LL << b.bits;
    if (used > most)
      return "palette of " + std::to_string(used) + " colours in a " + std::to_string(b.bits) + "-bit bitmap";
    b.colors = used ? used : most;
  }
  b.palette_entry = core ? 3 : 4;
  b.palette_at = kFileHeader + header;
  if (b.compression == kBitfields && header == 40) b.palette_at += 12;  // the three masks
  if (b.palette_at + b.colors * b.palette_entry > n) return "palette larger than the file";
  DefaultMasks(b);
  if (b.compression == kBitfields) {
    b.red_mask = Le32(&d[kMasksAt]);
    b.green_mask = Le32(&d[kMasksAt + 4]);
    b.blue_mask = Le32(&d[kMasksAt + 8]);
    for (const std::uint32_t mask : {b.red_mask, b.green_mask, b.blue_mask})
      if (!Contiguous(mask)) return "bit field mask " + Hex(mask) + " is not one run of bits";
  }
  if (offset > n) return "pixel data offset past the end of the file";
  if (offset < kFileHeader + header) return "pixel data offset inside the headers";
  if (!rle) {
    const long long row = (b.width * b.bits + 31) / 32 * 4;
    const long long last = (b.width * b.bits + 7) / 8;  // the last row needs no padding
    if (n - offset < row * (b.height - 1) + last) return "truncated pixel data";
  }
  if (rle && walk_runs) {
    if (std::string why = CheckRunLength(d, n, offset, b.width, b.height, b.compression == kRle4); !why.empty())
      return why;
  }
  b.top_down = top_down;
  b.pixels_at = offset;
  if (out) *out = b;
  return {};
}

}  // namespace

std::string CheckBitmap(const unsigned char* d, std::size_t size, BitmapInfo* out) {
  return Check(d, static_cast<long long>(size), true, out);
}

std::string CheckBitmapHead(const unsigned char* head, std::size_t size, BitmapInfo* out) {
  return Check(head, static_cast<long long>(size), false, out);
}

}  // namespace fjv::platform
