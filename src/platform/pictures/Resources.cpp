/*
 * Decodes bitmaps built in as byte arrays: the setup picture anew at each call, the icon once.
 */
#include "platform/pictures/Resources.h"

#include <cstddef>

namespace fjv::platform {
namespace embedded {
extern const unsigned char setup_bmp[];
extern const std::size_t setup_bmp_size;
extern const unsigned char icon_bmp[];
extern const std::size_t icon_bmp_size;
}  // namespace embedded

Picture SetupPicture() { return DecodeBitmap(embedded::setup_bmp, embedded::setup_bmp_size, "setup.bmp"); }

const Surface& ProgramIcon() {
  // If decoding throws, the static stays unset and the next call tries again.
  static const Picture icon = DecodeBitmap(embedded::icon_bmp, embedded::icon_bmp_size, "icon.bmp");
  return icon.image();
}

}  // namespace fjv::platform
