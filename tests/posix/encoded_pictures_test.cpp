// Pictures written by real encoders (ImageMagick and netpbm, from Debian) in every format the
// era used load with the same pixels as the encoder's own PNG of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/pictures/Picture.h"
#include "platform/pictures/Png.h"

#include "support/Harness.h"

namespace fjv {
namespace {

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

int Shell(const std::string& cmd) { return std::system(("(set -e; " + cmd + ") >/dev/null 2>&1").c_str()); }

struct Encoding {
  const char* what;
  const char* tool;
  // Writes out.bmp from src.png (an odd-sized piece of one of our pictures) and ref.png, the
  // encoder's own reading of out.bmp.
  const char* command;
  // Largest difference allowed per channel: 16-bit pixels widen 5 or 6 bits to 8, and
  // encoders differ on whether they scale or repeat the bits.
  int tolerance = 0;
};

constexpr const char* kMagickRef = "convert out.bmp -type TrueColor ref.png";
constexpr const char* kNetpbmRef = "bmptopnm out.bmp | pnmtopng > ref.png";

TEST(EncodedPictures, LoadWithTheEncodersOwnPixels) {
  const std::string dir = testing::TempDir("enc");
  ASSERT_EQ(Shell("convert '" + testing::BinDir() + "/01cs02.bmp' -crop 67x43+300+200 +repage '" + dir + "/src.png'"),
            0)
      << "ImageMagick is needed for this test";
  const Encoding encodings[] = {
      {"1 bit, ImageMagick", "convert", "convert src.png -monochrome BMP3:out.bmp"},
      {"4 bits, netpbm", "ppmtobmp", "pngtopnm src.png | pnmquant 16 | ppmtobmp -bpp 4 > out.bmp"},
      {"8 bits, ImageMagick", "convert", "convert src.png -colors 256 -type Palette BMP3:out.bmp"},
      {"8 bits, netpbm", "ppmtobmp", "pngtopnm src.png | pnmquant 256 | ppmtobmp -bpp 8 > out.bmp"},
      {"8 bits run-length, ImageMagick", "convert", "convert src.png -colors 200 -compress RLE BMP3:out.bmp"},
      {"16 bits 5-6-5, ImageMagick", "convert", "convert src.png -define bmp:subtype=RGB565 BMP:out.bmp", 4},
      {"16 bits 5-5-5, ImageMagick", "convert", "convert src.png -define bmp:subtype=RGB555 BMP:out.bmp", 4},
      {"24 bits, ImageMagick", "convert", "convert src.png -type TrueColor BMP3:out.bmp"},
      {"24 bits, netpbm", "ppmtobmp", "pngtopnm src.png | ppmtobmp -bpp 24 > out.bmp"},
      {"32 bits, ImageMagick", "convert", "convert src.png -alpha on -channel A -evaluate set 100% BMP:out.bmp"},
      {"OS/2 8 bits, netpbm", "ppmtobmp", "pngtopnm src.png | pnmquant 256 | ppmtobmp -os2 -bpp 8 > out.bmp"},
      {"OS/2 24 bits, netpbm", "ppmtobmp", "pngtopnm src.png | ppmtobmp -os2 -bpp 24 > out.bmp"},
      {"OS/2 1.x header, ImageMagick", "convert", "convert src.png -colors 256 -type Palette BMP2:out.bmp"},
  };
  for (const Encoding& e : encodings) {
    if (!Have(e.tool)) {
      ADD_FAILURE() << e.what << ": " << e.tool << " is missing";
      continue;
    }
    const bool magick = std::string(e.command).rfind("convert", 0) == 0;
    const std::string cmd = "cd '" + dir + "' && rm -f out.bmp ref.png && " + e.command + " && " +
                            (magick ? kMagickRef : kNetpbmRef);
    ASSERT_EQ(Shell(cmd), 0) << e.what;
    platform::Picture ours;
    try {
      ours = platform::LoadPictureFile(dir + "/out.bmp");
    } catch (const platform::RuntimeError& err) {
      ADD_FAILURE() << e.what << ": " << err.what();
      continue;
    }
    const platform::Surface ref = platform::ReadPng(dir + "/ref.png");
    ASSERT_EQ(ours.width(), 67) << e.what;
    ASSERT_EQ(ours.height(), 43) << e.what;
    ASSERT_EQ(ref.width(), 67) << e.what;
    int worst = 0;
    for (int y = 0; y < 43; ++y)
      for (int x = 0; x < 67; ++x) {
        const platform::Color a = ours.image().pixel(x, y), b = ref.pixel(x, y);
        worst = std::max({worst, std::abs(platform::Red(a) - platform::Red(b)),
                          std::abs(platform::Green(a) - platform::Green(b)),
                          std::abs(platform::Blue(a) - platform::Blue(b))});
      }
    EXPECT_LE(worst, e.tolerance) << e.what;
  }
}

}  // namespace
}  // namespace fjv
