#include "backends/posix/PosixFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fjv::platform {
namespace {

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileBytes PosixFileReader::Read(const std::string& path, std::size_t limit) const {
  FileBytes out;
  // Without O_NONBLOCK opening a FIFO waits for a writer; with it, the open returns at once and
  // the look below refuses the FIFO before anything is read from it.
  const Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) {
    out.missing = true;
    out.error = std::strerror(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    out.error = std::strerror(errno);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.error = "not a regular file";
    return out;
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
    out.error = "file too large";
    return out;
  }
  // Read to the end, whatever the size said a moment ago, but never more than one byte past
  // the limit: that byte tells a file that grew too large.
  out.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.bytes.size()) {
      if (have > limit) break;
      out.bytes.resize(std::min(2 * have, limit + 1));
    }
    const ssize_t n = ::read(f.fd, out.bytes.data() + have, out.bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.bytes.clear();
      out.error = std::strerror(errno);
      return out;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > limit) {
    out.bytes.clear();
    out.error = "file too large";
    return out;
  }
  out.bytes.resize(have);
  return out;
}

}  // namespace fjv::platform
