// Reading a whole file on Windows: by its UTF-8 name whatever the code page, and what is not a
// regular file (a folder, a device, a pipe) refused before a byte is read, without waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "backends/win32/Win32FileReader.h"
#include "backends/win32/Win32Strings.h"

#include "support/Harness.h"

#include "backends/win32/WinApi.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;
using platform::win32::Widen;

void Write(const std::string& utf8_path, const std::string& text) {
  std::ofstream(fs::path(Widen(utf8_path)), std::ios::binary) << text;
}

struct Case {
  const char* what;
  const char* name;  // in the test's folder, UTF-8; or a whole path when it starts with a backslash
  std::function<void(const std::string& path)> make;
  std::size_t limit;
  const char* bytes;       // what is read, or null when the file is refused
  bool missing = false;    // refused as absent rather than as the wrong kind of file
  bool too_large = false;  // refused for its size, in the words every reader uses
};

TEST(Win32FileReader, ReadsRegularFilesAndRefusesEverythingElseAtOnce) {
  const Case cases[] = {
      {"a regular file", "file.bmp", [](const std::string& p) { Write(p, "BM six"); }, 100, "BM six"},
      {"a name beyond the code page", "Bild \xC3\xB6\xE2\x82\xAC\xE6\xB0\xB4.bmp",
       [](const std::string& p) { Write(p, "wide"); }, 100, "wide"},
      {"a file of exactly the limit", "five.bmp", [](const std::string& p) { Write(p, "12345"); }, 5, "12345"},
      {"a file one byte over the limit", "six.bmp", [](const std::string& p) { Write(p, "123456"); }, 5, nullptr, false,
       true},
      {"an empty file", "empty.bmp", [](const std::string& p) { Write(p, ""); }, 5, ""},
      {"no file", "none.bmp", [](const std::string&) {}, 100, nullptr, true},
      {"a folder", "folder.bmp", [](const std::string& p) { fs::create_directory(fs::path(Widen(p))); }, 100, nullptr},
      {"the null device", "\\\\.\\NUL", [](const std::string&) {}, 100, nullptr},
  };
  const platform::win32::Win32FileReader reader;
  for (const Case& c : cases) {
    const std::string dir = testing::TempDir("reader");
    const std::string path = c.name[0] == '\\' ? c.name : dir + "\\" + c.name;
    c.make(path);
    auto read = std::async(std::launch::async, [&reader, &path, &c] { return reader.Read(path, c.limit); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << c.what << ": the read is still waiting";
    const platform::FileBytes got = read.get();
    if (c.bytes) {
      EXPECT_EQ(got.error, "") << c.what;
      EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), c.bytes) << c.what;
    } else {
      EXPECT_NE(got.error, "") << c.what;
      EXPECT_TRUE(got.bytes.empty()) << c.what;
      EXPECT_EQ(got.missing, c.missing) << c.what << ": " << got.error;
      EXPECT_EQ(got.too_large, c.too_large) << c.what << ": " << got.error;
      if (c.too_large) {
        EXPECT_EQ(got.error, "file too large") << c.what;
      }
    }
  }
}

// A pipe whose server never writes: reading from it would wait for ever.
TEST(Win32FileReader, APipeIsRefusedWithoutReadingIt) {
  const std::wstring name = L"\\\\.\\pipe\\fjv-reader-" + std::to_wstring(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0,
                                   nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const platform::win32::Win32FileReader reader;
  const std::string path = platform::win32::Narrow(name);
  auto read = std::async(std::launch::async, [&reader, &path] { return reader.Read(path, 100); });
  const bool answered = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!answered) {
    DWORD written = 0;
    WriteFile(server, "x", 1, &written, nullptr);
  }
  CloseHandle(server);
  ASSERT_TRUE(answered) << "the read waited for the pipe";
  EXPECT_EQ(read.get().error, "not a regular file");
}

}  // namespace
}  // namespace fjv
