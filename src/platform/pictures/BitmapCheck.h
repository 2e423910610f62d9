#pragma once
// A look at a bitmap file before it is decoded: the headers set sizes, offsets and run lengths
// that a damaged or hostile file can set to anything, so we refuse such files first, with a
// cause a user can act on, and tell the decoder where everything is.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fjv::platform {

// Largest picture we decode; anything bigger is refused from its header, before allocating.
constexpr long long kMaxPicturePixelBytes = 64LL * 1024 * 1024;
constexpr long long kMaxPictureFileBytes = 2 * kMaxPicturePixelBytes;

namespace bmp {
enum Compression : int { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kJpeg = 4, kPng = 5 };
}

// Where a sound bitmap keeps what the decoder needs; offsets count from the file's first byte.
struct BitmapInfo {
  long long width = 0, height = 0;  // height as a positive number
  bool top_down = false;
  int bits = 0;
  int compression = bmp::kRgb;
  long long colors = 0;  // palette entries
  long long palette_at = 0;
  int palette_entry = 4;  // bytes per palette entry: 3 in the oldest header
  long long pixels_at = 0;
  // The fields of a 16- or 32-bit pixel, each contiguous or zero.
  std::uint32_t red_mask = 0, green_mask = 0, blue_mask = 0;
};

// "" when the headers are sound; otherwise why not.
std::string CheckBitmap(const unsigned char* d, std::size_t size, BitmapInfo* out = nullptr);

// The most of a bitmap file's first bytes the checks and the palette can look at: the file
// header, the largest info header, the masks after the basic one, the largest palette.
constexpr std::size_t kBitmapHeadBytes = 14 + 124 + 12 + 256 * 4;

// The same look at a file of `size` bytes of which only the first are at hand: `head` holds
// kBitmapHeadBytes of them (or the whole file, when it is shorter). Run-length data, which lies
// past the head, is not walked: such a file must be checked whole.
std::string CheckBitmapHead(const unsigned char* head, std::size_t size, BitmapInfo* out = nullptr);

}  // namespace fjv::platform
