// libFuzzer target: any bytes given to the picture decoder either give a picture of sane size
// or raise the program's run-time error; nothing else may happen.
#include <cstddef>
#include <cstdint>

#include "platform/machine/Errors.h"
#include "platform/pictures/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const fjv::platform::Picture p = fjv::platform::DecodeBitmap(data, size, "fuzz");
    if (!p.empty() && static_cast<long long>(p.width()) * p.height() * 4 > fjv::platform::kMaxPicturePixelBytes)
      __builtin_trap();
  } catch (const fjv::platform::RuntimeError&) {
  }
  return 0;
}
