// bmp_to_ico: turns a palette or true-colour BMP file into a one-image Windows icon file.
//
//   bmp_to_ico INPUT.bmp OUTPUT.ico
//
// An icon image is the bitmap's info header and pixels as the BMP file holds them, with the
// height doubled to make room for the transparency mask after the colours; our mask is all
// zeros (every pixel opaque).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t Le16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8 & 0xFF);
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT.bmp OUTPUT.ico\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M' || Le32(bmp, 14) != 40) {
    std::fprintf(stderr, "bmp_to_ico: %s is not a BMP file with a 40-byte info header\n", argv[1]);
    return 1;
  }
  const std::uint32_t width = Le32(bmp, 18);
  const auto height = static_cast<std::int32_t>(Le32(bmp, 22));
  const std::uint16_t bits = Le16(bmp, 28);
  const std::uint32_t compression = Le32(bmp, 30);
  const std::uint32_t bits_at = Le32(bmp, 10);
  if (width == 0 || width > 256 || height <= 0 || height > 256 || compression != 0 || bits_at > bmp.size()) {
    std::fprintf(stderr, "bmp_to_ico: %s must be bottom-up, uncompressed, at most 256 x 256\n", argv[1]);
    return 1;
  }
  const std::uint32_t colour_bytes = static_cast<std::uint32_t>(bmp.size() - 14);
  const std::uint32_t mask_row = (width + 31) / 32 * 4;
  const auto rows = static_cast<std::uint32_t>(height);
  const std::uint32_t image_bytes = colour_bytes + mask_row * rows;

  std::vector<unsigned char> ico;
  Put16(ico, 0);  // reserved
  Put16(ico, 1);  // an icon
  Put16(ico, 1);  // one image
  ico.push_back(width == 256 ? 0 : static_cast<unsigned char>(width));
  ico.push_back(height == 256 ? 0 : static_cast<unsigned char>(height));
  const std::uint32_t colours = Le32(bmp, 46);
  ico.push_back(bits < 8 ? static_cast<unsigned char>(colours ? colours : 1u << bits) : 0);
  ico.push_back(0);
  Put16(ico, 1);  // planes
  Put16(ico, bits);
  Put32(ico, image_bytes);
  Put32(ico, 6 + 16);  // the image follows this one entry
  const std::size_t header_at = ico.size();
  ico.insert(ico.end(), bmp.begin() + 14, bmp.end());
  const std::uint32_t doubled = rows * 2;
  for (std::size_t i = 0; i < 4; ++i) ico[header_at + 8 + i] = doubled >> (8 * i) & 0xFF;
  ico.insert(ico.end(), mask_row * rows, 0);

  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  if (!out) {
    std::fprintf(stderr, "bmp_to_ico: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
