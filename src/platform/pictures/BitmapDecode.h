#pragma once
// The pixels of a bitmap file whose headers CheckBitmap found sound, the same on every machine.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/machine/Pixels.h"
#include "platform/pictures/BitmapCheck.h"

namespace fjv::platform {

// Palette pictures take their colours from the palette; an index past its end is black, and a
// pixel that run-length data skips (a move, a line or the picture ended early) takes colour 0
// of the palette. 16- and 32-bit pixels are split by their bit fields and each field widened to
// 8 bits by repeating its bits (see WidenField); alpha is ignored.
Surface DecodeBitmapPixels(const unsigned char* data, std::size_t size, const BitmapInfo& info);

// The picture of an uncompressed bitmap made row by row, each row written into its pixels as
// soon as it is given.
class BitmapRows {
 public:
  // For the file whose first bytes `head` holds (up to the palette's end), which CheckBitmap or
  // CheckBitmapHead found sound; every pixel black until its row is given.
  BitmapRows(const unsigned char* head, const BitmapInfo& info);
  ~BitmapRows();
  BitmapRows(const BitmapRows&) = delete;
  BitmapRows& operator=(const BitmapRows&) = delete;

  // The bytes a row takes in the file, with its padding.
  long long stride() const { return stride_; }
  // Row `r` in file order from its bytes at `p` (all but the padding).
  void Row(int r, const unsigned char* p);
  Surface Take() { return std::move(image_); }

 private:
  class Field;
  BitmapInfo info_;
  Surface image_;
  long long stride_;
  std::vector<Color> palette_;
  std::unique_ptr<const Field> red_, green_, blue_;
};

// A field of `bits` bits holding `value`, as 8 bits: the value's bits written again and again
// from the top, so 0 stays 0 and the field's largest value becomes 255 (5 bits: 16 becomes 132).
// Fields wider than 8 bits keep their top 8.
int WidenField(unsigned value, int bits);

}  // namespace fjv::platform
