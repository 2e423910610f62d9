// Reading a whole file: what is not a regular file is refused before a byte is read, without
// waiting, by the machine's reader and by the portable one alike.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/FileReader.h"
#include "backends/posix/ChildFileReader.h"
#include "backends/posix/PosixFileReader.h"

#include "support/Harness.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Lets a reader stuck in opening or reading the FIFO at `path` go on, so that a failing test
// ends instead of hanging: a writer that opens and closes it gives the reader its end of file.
void Release(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
}

struct Case {
  const char* what;
  std::function<void(const std::string& path)> make;
  std::size_t limit;
  const char* bytes;       // what is read, or null when the file is refused
  bool missing = false;    // refused as absent rather than as the wrong kind of file
  bool too_large = false;  // refused for its size, in the words every reader uses
};

TEST(FileReader, ReadsRegularFilesAndRefusesEverythingElseAtOnce) {
  const Case cases[] = {
      {"a regular file", [](const std::string& p) { Write(p, "BM six"); }, 100, "BM six"},
      {"a file of exactly the limit", [](const std::string& p) { Write(p, "12345"); }, 5, "12345"},
      {"an empty file", [](const std::string& p) { Write(p, ""); }, 5, ""},
      {"a link to a regular file",
       [](const std::string& p) {
         Write(p + ".real", "linked");
         fs::create_symlink(p + ".real", p);
       },
       100, "linked"},
      {"a file one byte over the limit", [](const std::string& p) { Write(p, "123456"); }, 5, nullptr, false, true},
      {"no file", [](const std::string&) {}, 100, nullptr, true},
      {"a broken link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, 100, nullptr, true},
      {"a directory", [](const std::string& p) { fs::create_directory(p); }, 100, nullptr},
      {"a FIFO nobody writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 100, nullptr},
      {"a link to a FIFO",
       [](const std::string& p) {
         ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0600), 0);
         fs::create_symlink(p + ".fifo", p);
       },
       100, nullptr},
      {"a link to a device without end", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, 100,
       nullptr},
  };
  const platform::PosixFileReader posix;
  const platform::PortableFileReader portable;
  const platform::ChildFileReader child(posix, -1);
  const std::pair<const char*, const platform::FileReader*> readers[] = {
      {"POSIX", &posix}, {"portable", &portable}, {"POSIX in a child process", &child}};
  for (const auto& [reader_name, reader] : readers)
    for (const Case& c : cases) {
      const std::string path = testing::TempDir("reader") + "/file";
      c.make(path);
      const std::string label = std::string(reader_name) + ", " + c.what;
      // Named in the capture: clang 14 cannot capture a structured binding implicitly.
      auto read = std::async(std::launch::async, [&, r = reader] { return r->Read(path, c.limit); });
      // A reader that blocks never answers; give it a generous deadline, then free it.
      if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << label << ": the read is still waiting";
        Release(path);
        Release(path + ".fifo");
        read.wait();
        continue;
      }
      const platform::FileBytes got = read.get();
      if (c.bytes) {
        EXPECT_EQ(got.error, "") << label;
        EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), c.bytes) << label;
      } else {
        EXPECT_NE(got.error, "") << label;
        EXPECT_TRUE(got.bytes.empty()) << label;
        EXPECT_EQ(got.missing, c.missing) << label << ": " << got.error;
        EXPECT_EQ(got.too_large, c.too_large) << label << ": " << got.error;
        if (c.too_large) {
          EXPECT_EQ(got.error, "file too large") << label;
        }
        EXPECT_EQ(got.too_large, c.too_large) << label << ": " << got.error;
        if (c.too_large) {
          EXPECT_EQ(got.error, "file too large") << label;
        }
      }
    }
}

// A FIFO with a writer that holds it open but sends nothing: a reader that read from it would
// wait for the writer's first byte for ever.
TEST(FileReader, AFifoWithAWriterIsRefusedWithoutReadingIt) {
  const std::string path = testing::TempDir("reader") + "/held";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);  // keeps a writer on the FIFO
  ASSERT_GE(writer, 0);
  auto read = std::async(std::launch::async, [&] { return platform::PosixFileReader().Read(path, 100); });
  const bool answered = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!answered) {
    const char byte = 0;
    EXPECT_EQ(::write(writer, &byte, 1), 1);
  }
  ::close(writer);
  ASSERT_TRUE(answered) << "the read waited for the FIFO's writer";
  EXPECT_EQ(read.get().error, "not a regular file");
}

// A reader of a folder held open reads the files named as lying in it from that folder alone,
// whatever has become of the folder's name since.
TEST(FileReader, AFolderHeldOpenIsTheOnlyPlaceItsFilesComeFrom) {
  const struct {
    const char* what;
    std::function<void(const std::string& folder)> change;
    const char* bytes;  // what is read, or null when the file is missing
  } cases[] = {
      {"the folder as it was", [](const std::string&) {}, "ours"},
      {"the folder moved away", [](const std::string& f) { fs::rename(f, f + ".moved"); }, "ours"},
      {"the folder deleted", [](const std::string& f) { fs::remove_all(f); }, nullptr},
      {"the folder deleted and another made in its place",
       [](const std::string& f) {
         fs::remove_all(f);
         fs::create_directory(f);
         Write(f + "/picture", "foreign");
       },
       nullptr},
  };
  for (const auto& c : cases) {
    const std::string folder = testing::TempDir("held") + "/program";
    fs::create_directory(folder);
    Write(folder + "/picture", "ours");
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const platform::PosixFileReader reader(folder, fd);
    c.change(folder);
    const platform::FileBytes got = reader.Read(folder + "/picture", 100);
    ::close(fd);
    if (c.bytes) {
      EXPECT_EQ(got.error, "") << c.what;
      EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), c.bytes) << c.what;
    } else {
      EXPECT_TRUE(got.missing) << c.what << ": read '" << std::string(got.bytes.begin(), got.bytes.end()) << "'";
    }
  }
}


// This process's children named as the picture reader names itself.
std::vector<pid_t> Readers() {
  std::vector<pid_t> out;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid = 0; children >> pid;) {
      std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      if (!std::getline(comm, name) || name != "fjv-reader") continue;
      // A reader killed and not yet reaped is gone, whatever its name.
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      const std::size_t state = line.rfind(')');
      if (state != std::string::npos && state + 2 < line.size() && line[state + 2] == 'Z') continue;
      out.push_back(pid);
    }
  }
  return out;
}

// The readers once there are `n` of them (a new one names itself a moment after it starts), or
// what there are after a generous deadline.
std::vector<pid_t> AwaitReaders(std::size_t n) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<pid_t> out = Readers();
  while (out.size() != n && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    out = Readers();
  }
  return out;
}

// One reader process serves read after read; one that has gone in between (killed with its
// process group, say) is replaced by a new one, and the read still answers.
TEST(FileReader, TheReaderProcessServesEveryReadAndIsReplacedWhenGone) {
  const std::string path = testing::TempDir("reader") + "/file";
  Write(path, "BM bytes");
  const platform::PosixFileReader posix;
  const platform::ChildFileReader child(posix, -1);
  const std::vector<pid_t> first = AwaitReaders(1);
  ASSERT_EQ(first.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    const platform::FileBytes got = child.Read(path, 100);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), "BM bytes") << "read " << i;
  }
  EXPECT_EQ(Readers(), first) << "another process read";
  // Killed, and left for the reader to find gone (a zombie until it reaps it).
  ASSERT_EQ(::kill(first[0], SIGKILL), 0);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(first[0]), &info, WEXITED | WNOWAIT), 0);
  const platform::FileBytes got = child.Read(path, 100);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), "BM bytes");
  const std::vector<pid_t> now = AwaitReaders(1);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], first[0]);
}

}  // namespace
}  // namespace fjv
