// The PNG files of Png.h through the stb headers, for builds without libpng (the Windows build).
#include <vector>

#include "platform/pictures/Png.h"

// The headers hold their code; this file is its one home. Only PNG is wanted of them.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fjv::platform {

bool WritePng(const std::string& path, const Surface& image, std::string* error) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
  std::size_t i = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const Color c = image.pixel(x, y);
      rgb[i++] = static_cast<unsigned char>(Red(c));
      rgb[i++] = static_cast<unsigned char>(Green(c));
      rgb[i++] = static_cast<unsigned char>(Blue(c));
    }
  if (!stbi_write_png(path.c_str(), image.width(), image.height(), 3, rgb.data(), image.width() * 3)) {
    if (error) *error = path + ": cannot create file";
    return false;
  }
  return true;
}

Surface ReadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) return {};
  Surface out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
      out.row(y)[x] = Rgb(p[0], p[1], p[2]);
    }
  stbi_image_free(data);
  return out;
}

}  // namespace fjv::platform
