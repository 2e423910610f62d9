#pragma once
// A look at a bitmap file before it is handed to the decoder: the decoder trusts sizes that a
// damaged or hostile file can set to anything and quietly clips run-length data that runs off
// the picture, so we refuse such files first, with a cause a user can act on. The decoding
// itself is SDL's.
#include <cstddef>
#include <string>

namespace fjv::platform {

struct BitmapInfo {
  long long width = 0, height = 0;  // height as a positive number
  int bits = 0;
  int compression = 0;
  long long colors = 0;  // palette entries
};

// "" when the headers are sound; otherwise why not.
std::string CheckBitmap(const unsigned char* data, std::size_t size, BitmapInfo* info = nullptr);

}  // namespace fjv::platform
