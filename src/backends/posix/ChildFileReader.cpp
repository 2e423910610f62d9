#include "backends/posix/ChildFileReader.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace fjv::platform {
namespace {

// What the child says, in this order: a header, the error's text, the file's bytes.
struct Header {
  std::uint64_t error_size = 0;
  std::uint64_t bytes_size = 0;
  std::uint8_t missing = 0;
  std::uint8_t too_large = 0;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes every descriptor from 3 on but `a` and `b`.
void CloseAllBut(int a, int b) {
  if (a > b) std::swap(a, b);
  unsigned from = 3;
  for (const int keep : {a, b}) {
    if (keep < static_cast<int>(from)) continue;
    if (static_cast<unsigned>(keep) > from) ::close_range(from, static_cast<unsigned>(keep) - 1, 0);
    from = static_cast<unsigned>(keep) + 1;
  }
  ::close_range(from, ~0U, 0);
}

[[noreturn]] void Answer(int fd, const FileBytes& file) {
  Header h;
  h.error_size = file.error.size();
  h.bytes_size = file.bytes.size();
  h.missing = file.missing ? 1 : 0;
  h.too_large = file.too_large ? 1 : 0;
  const bool sent = WriteAll(fd, &h, sizeof h) && WriteAll(fd, file.error.data(), file.error.size()) &&
                    WriteAll(fd, file.bytes.data(), file.bytes.size());
  // No exit handlers: they are the parent's.
  ::_exit(sent ? 0 : 1);
}

}  // namespace

FileBytes ChildFileReader::Read(const std::string& path, std::size_t limit) const {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return inner_.Read(path, limit);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return inner_.Read(path, limit);  // no process to be had: read here
  }
  if (child == 0) {
    ::close(ends[0]);
    CloseAllBut(ends[1], keep_);
    FileBytes file;
    try {
      file = inner_.Read(path, limit);
    } catch (...) {
      file.error = "out of memory";
    }
    Answer(ends[1], file);
  }
  ::close(ends[1]);
  FileBytes out;
  Header h;
  bool whole = ReadAll(ends[0], &h, sizeof h) && h.error_size <= 4096 && h.bytes_size <= limit;
  if (whole) {
    out.error.resize(h.error_size);
    out.bytes.resize(h.bytes_size);
    whole = ReadAll(ends[0], out.error.data(), out.error.size()) &&
            ReadAll(ends[0], out.bytes.data(), out.bytes.size());
    out.missing = h.missing != 0;
    out.too_large = h.too_large != 0;
  }
  ::close(ends[0]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (!whole) {
    out = FileBytes{};
    out.error = "the reading process ended without an answer";
  }
  return out;
}

}  // namespace fjv::platform
