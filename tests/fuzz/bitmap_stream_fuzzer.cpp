// libFuzzer target: any bytes streamed to the picture decoder in pieces of any size (the first
// byte says which) give what the same bytes give decoded whole: the same pixels or the same
// run-time error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine/Errors.h"
#include "platform/pictures/BitmapStream.h"
#include "platform/pictures/Picture.h"

namespace {

struct Outcome {
  fjv::platform::Surface image;
  std::string error;
};

template <typename Decode>
Outcome Try(Decode decode) {
  try {
    return {decode().image(), ""};
  } catch (const fjv::platform::RuntimeError& e) {
    return {{}, e.what()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t piece = 1 + data[0] % 64 * (data[0] >= 128 ? 97 : 1);
  const bool told = data[1] & 1;
  const long long off = static_cast<signed char>(data[1]) / 2;
  data += 2;
  size -= 2;
  const Outcome whole = Try([&] { return fjv::platform::DecodeBitmap(data, size, "fuzz"); });
  const Outcome streamed = Try([&] {
    fjv::platform::BitmapStream stream;
    if (told) stream.Expect(static_cast<std::size_t>(std::max(0LL, static_cast<long long>(size) + off)));
    for (std::size_t at = 0; at < size; at += piece) stream.Take(data + at, std::min(piece, size - at));
    return stream.Finish("fuzz");
  });
  if (whole.error != streamed.error || !(whole.image == streamed.image)) __builtin_trap();
  return 0;
}
