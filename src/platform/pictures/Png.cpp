/*
 * Moves surfaces to and from PNG files through libpng. Writing goes row by row, so one row of RGB
 * bytes is all it holds beside the surface; reading decodes the whole image into a packed buffer,
 * then copies it out. A failed write returns false and gives the reason if the caller passed a
 * string; a failed read returns an empty surface.
 */
#include "platform/pictures/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace fjv::platform {
namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool WritePng(const std::string& path, const Surface& image, std::string* error) {
  const auto fail = [&](const char* why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return fail("cannot create file");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return fail("out of memory");
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
  // libpng reports an error by jumping back here, so the row buffer is made before this point and
  // is still destroyed on return.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return fail("cannot encode PNG");
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color c = image.pixel(x, y);
      png_byte* at = row.data() + static_cast<std::size_t>(x) * 3;
      at[0] = static_cast<png_byte>(Red(c));
      at[1] = static_cast<png_byte>(Green(c));
      at[2] = static_cast<png_byte>(Blue(c));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The encoder's writes land in the stream's buffer; a full disk shows at the flush and close.
  const bool flushed = std::fflush(f.get()) == 0 && !std::ferror(f.get());
  // release() hands the file over, so it is closed just once and the result of closing is seen,
  // even after a failed flush.
  if (std::fclose(f.release()) != 0 || !flushed) return fail("cannot write file");
  return true;
}

Surface ReadPng(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  img.format = PNG_FORMAT_RGB;
  // With no background given below, transparent pixels blend onto what this buffer holds; it
  // starts as zeros, so they blend with black.
  std::vector<png_byte> buf(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&img);
    return {};
  }
  Surface out(static_cast<int>(img.width), static_cast<int>(img.height));
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // Rows are packed without padding: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 =
      // 27.
      const png_byte* p = &buf[(static_cast<std::size_t>(y) * img.width + x) * 3];
      out.row(y)[x] = Rgb(p[0], p[1], p[2]);
    }
  return out;
}

}  // namespace fjv::platform
