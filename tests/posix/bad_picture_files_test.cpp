// Files that are not pictures: each one takes the error path, whatever is wrong with it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/pictures/Picture.h"

#include "support/Harness.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Stores `v` low byte first, the order the bitmap headers use: 1078 (0x436) becomes 36 04 00 00.
// It overwrites in place and doesn't grow `b`, so `b` must already hold at least `at + 4` bytes.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// A sound 8-bit bitmap of w x h with a 256-colour palette, or run-length coded pixels `rle`.
Bytes Bitmap8(int w, int h, const Bytes* rle = nullptr) {
  // Uncompressed rows are padded to a multiple of four bytes: a width of 20 stays 20, a width of
  // 21 takes 24.
  const std::size_t row = (static_cast<std::size_t>(w) + 3) / 4 * 4;
  const std::size_t pixels = rle ? rle->size() : row * h;
  // The pixels start at 14 + 40 + 1024 = 1078, after the file header, the info header and 256
  // palette entries of four bytes. A plain 20 x 10 picture is thus 1278 bytes. What isn't set
  // below stays zero, including the colour count at 46, which then means the full 256.
  Bytes b(14 + 40 + 1024 + pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, 14 + 40 + 1024);
  // A positive height means that the rows are stored from the bottom up.
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(w));
  Put32(b, 22, static_cast<std::uint32_t>(h));
  Put16(b, 26, 1);
  Put16(b, 28, 8);
  Put32(b, 30, rle ? 1 : 0);
  Put32(b, 34, static_cast<std::uint32_t>(pixels));
  // Entry i is the grey of level i, so a pixel's byte can be read straight off as its colour. The
  // fourth byte of each entry stays 0.
  for (int i = 0; i < 256; ++i) b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = static_cast<unsigned char>(i);
  if (rle) std::copy(rle->begin(), rle->end(), b.begin() + 14 + 40 + 1024);
  else
    for (std::size_t i = 0; i < pixels; ++i) b[14 + 40 + 1024 + i] = static_cast<unsigned char>(i * 7);
  return b;
}

// The stream is a temporary, so the file is flushed and closed by the time this returns and can be
// loaded at once.
void Write(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct BadFile {
  const char* what;
  // Puts the bad file at `path`, where nothing may exist yet: making a directory, link or FIFO
  // needs the name to be free.
  std::function<void(const std::string& path)> make;
};

// The entries only describe how to make the files; nothing touches the disk until `make` is
// called.
std::vector<BadFile> Corpus() {
  // Turns a change to the bytes into a `make` that applies it to a sound 20 x 10 bitmap, so that
  // the change alone is what is wrong.
  const auto bytes = [](const std::function<void(Bytes&)>& change) {
    // `change` is captured by copy because the argument is gone by the time the returned function
    // runs.
    return [change](const std::string& path) {
      Bytes b = Bitmap8(20, 10);
      change(b);
      Write(path, b);
    };
  };
  return {
      {"missing file", [](const std::string&) {}},
      {"empty file", [](const std::string& p) { Write(p, {}); }},
      {"a directory", [](const std::string& p) { fs::create_directory(p); }},
      {"broken symbolic link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"truncated file",
       [](const std::string& p) {
         Bytes b = Bitmap8(20, 10);
         // 1278 / 2 = 639 bytes, which ends inside the palette (54 to 1078) while the header still
         // promises everything.
         b.resize(b.size() / 2);
         Write(p, b);
       }},
      {"truncated header",
       [](const std::string& p) {
         Bytes b = Bitmap8(20, 10);
         // Ends right after the bit depth at 28, so the compression field and all that follows are
         // absent.
         b.resize(30);
         Write(p, b);
       }},
      {"wrong signature", bytes([](Bytes& b) { b[0] = 'X'; })},
      {"a PNG file",
       [](const std::string& p) {
         Write(p, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13});
       }},
      {"zero width", bytes([](Bytes& b) { Put32(b, 18, 0); })},
      {"zero height", bytes([](Bytes& b) { Put32(b, 22, 0); })},
      {"negative width", bytes([](Bytes& b) { Put32(b, 18, static_cast<std::uint32_t>(-20)); })},
      {"huge width and height", bytes([](Bytes& b) {
         // 100000 x 100000 is 10^10 pixels, more than 32 bits can count.
         Put32(b, 18, 100000);
         Put32(b, 22, 100000);
       })},
      {"height at the 32-bit limit", bytes([](Bytes& b) { Put32(b, 22, 0x80000000u); })},
      {"a bit depth of 7", bytes([](Bytes& b) { Put16(b, 28, 7); })},
      {"header size of nonsense", bytes([](Bytes& b) { Put32(b, 14, 0x63636363u); })},
      {"more colours than the depth allows", bytes([](Bytes& b) { Put32(b, 46, 100000); })},
      {"palette larger than the file",
       [](const std::string& p) {
         Bytes b = Bitmap8(20, 10);
         b.resize(14 + 40 + 600);
         // 600 bytes hold 150 of the 256 entries, and the pixel offset is moved to the cut, so it
         // points exactly at the file's end.
         Put32(b, 10, 14 + 40 + 600);
         Write(p, b);
       }},
      {"pixel data offset past the end", bytes([](Bytes& b) { Put32(b, 10, 1u << 30); })},
      {"unknown compression", bytes([](Bytes& b) { Put32(b, 30, 9); })},
      {"run-length data running past the picture",
       [](const std::string& p) {
         // A run of 200 pixels in a picture 20 pixels wide, then far too many rows.
         Bytes rle;
         for (int i = 0; i < 40; ++i) rle.insert(rle.end(), {200, 5, 0, 0});
         // The pair 0, 1 ends the bitmap properly, leaving the overrun as the only thing wrong.
         rle.insert(rle.end(), {0, 1});
         Write(p, Bitmap8(20, 10, &rle));
       }},
      {"run-length data without an end",
       [](const std::string& p) {
         // One run fills a single row of 20; the other nine rows and the closing 0, 1 are absent.
         const Bytes rle = {20, 5};
         Write(p, Bitmap8(20, 10, &rle));
       }},
  };
}

TEST(BadPictures, EveryFileThatIsNotAPictureRaisesTheErrorWithItsCause) {
  const std::string dir = testing::TempDir("bad");
  for (const BadFile& f : Corpus()) {
    const std::string path = dir + "/" + std::to_string(&f - Corpus().data()) + ".bmp";
    f.make(path);
    try {
      const platform::Picture p = platform::LoadPictureFile(path);
      ADD_FAILURE() << f.what << ": loaded as a picture of " << p.width() << " x " << p.height();
    } catch (const platform::RuntimeError& e) {
      // Only the path is checked here, as the causes differ from file to file; their wording is
      // pinned in the next test.
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << f.what << ": " << e.what();
    }
  }
}

TEST(BadPictures, TheCauseSaysWhatIsWrong) {
  const struct {
    const char* what;
    std::function<void(Bytes&)> change;
    const char* cause;
  } cases[] = {
      {"the largest compression number", [](Bytes& b) { Put32(b, 30, 0xFFFFFFFFu); },
       "compression 4294967295 is not supported"},
      {"an unknown compression", [](Bytes& b) { Put32(b, 30, 9); }, "compression 9 is not supported"},
      {"a JPEG inside",
       [](Bytes& b) {
         // Compression 4 marks an embedded JPEG and 5 an embedded PNG; both go with a bit depth of
         // 0, since the depth is then the inner picture's own.
         Put32(b, 30, 4);
         Put16(b, 28, 0);
       },
       "JPEG-compressed bitmaps are not supported"},
      {"a PNG inside",
       [](Bytes& b) {
         Put32(b, 30, 5);
         Put16(b, 28, 0);
       },
       "PNG-compressed bitmaps are not supported"},
  };
  const std::string dir = testing::TempDir("causes");
  for (const auto& c : cases) {
    Bytes b = Bitmap8(20, 10);
    c.change(b);
    const std::string path = dir + "/" + std::to_string(&c - cases) + ".bmp";
    Write(path, b);
    try {
      platform::LoadPictureFile(path);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const platform::RuntimeError& e) {
      // The whole message is compared, so any extra or changed wording fails too.
      EXPECT_EQ(std::string(e.what()), path + ": " + c.cause) << c.what;
    }
  }
}

TEST(BadPictures, AnUnreadableFileRaisesTheError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = testing::TempDir("bad") + "/locked.bmp";
  // The file is sound and written before its permissions are taken away, so only the refused
  // access can cause the error.
  Write(path, Bitmap8(20, 10));
  ::chmod(path.c_str(), 0);
  EXPECT_THROW(platform::LoadPictureFile(path), platform::RuntimeError);
}

TEST(BadPictures, TheSoundFixtureLoadsSoTheCorpusTestsWhatItSays) {
  const std::string path = testing::TempDir("good") + "/good.bmp";
  Write(path, Bitmap8(20, 10));
  const platform::Picture p = platform::LoadPictureFile(path);
  EXPECT_EQ(p.width(), 20);
  EXPECT_EQ(p.height(), 10);
  // Bottom-up rows: the first pixel of the file is the bottom-left one, grey level 0.
  EXPECT_EQ(p.image().pixel(0, 9), platform::Rgb(0, 0, 0));
  // The second pixel byte is 1 * 7 = 7, and palette entry 7 is grey level 7.
  EXPECT_EQ(p.image().pixel(1, 9), platform::Rgb(7, 7, 7));
}

TEST(BadPictures, TheShowTakesTheErrorPathForEachOfThem) {
  for (const BadFile& f : Corpus()) {
    const std::string dir = testing::TempDir("badshow");
    testing::CopyPictures(dir);
    // Frees the name for `make`; for the missing file, this removal is itself the whole case.
    fs::remove(dir + "/01cs01.bmp");
    f.make(dir + "/01cs01.bmp");
    ::testing::internal::CaptureStderr();
    const auto r = testing::RunHeadless("/S", {.events = testing::Script("2500 ok")}, dir);
    // Has to be collected in every round, since gtest allows only one capture of stderr at a time.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, 1) << f.what;
    // Exactly one box: the failure must be reported, but not a second time.
    EXPECT_EQ(r.Named("msgbox").size(), 1u) << f.what;
    EXPECT_NE(err.find("01cs01.bmp"), std::string::npos) << f.what << ": " << err;
    EXPECT_EQ(r.cursor_count_at_end, 0) << f.what;
  }
}

}  // namespace
}  // namespace fjv
