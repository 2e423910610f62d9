#include "backends/posix/PosixFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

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

int PosixFileReader::Open(const std::string& path, int flags) const {
  if (folder_fd_ >= 0 && path.size() > folder_.size() + 1 && path.compare(0, folder_.size(), folder_) == 0 &&
      path[folder_.size()] == '/') {
    const std::string name = path.substr(folder_.size() + 1);
    if (name.find('/') == std::string::npos) return ::openat(folder_fd_, name.c_str(), flags);
  }
  return ::open(path.c_str(), flags);
}

// The regular file at `path`, opened without blocking, and its size; or -1 with the cause in `out`.
int PosixFileReader::OpenRegular(const std::string& path, std::size_t limit, std::size_t& size, FileBytes& out) const {
  // Without O_NONBLOCK opening a FIFO waits for a writer; with it, the open returns at once and
  // the look below refuses the FIFO before anything is read from it.
  Fd f{Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) {
    out.missing = true;
    out.error = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    out.error = std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    out.error = "not a regular file";
    return -1;
  }
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
    out = TooLarge();
    return -1;
  }
  size = static_cast<std::size_t>(st.st_size);
  return std::exchange(f.fd, -1);
}

namespace {

ReadSome ReadFrom(int fd) {
  return [fd](unsigned char* into, std::size_t room, std::string& error) -> std::optional<std::size_t> {
    for (;;) {
      const ssize_t n = ::read(fd, into, room);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) {
        error = std::strerror(errno);
        return std::nullopt;
      }
    }
  };
}

}  // namespace

FileBytes PosixFileReader::Read(const std::string& path, std::size_t limit) const {
  FileBytes out;
  std::size_t size = 0;
  const Fd f{OpenRegular(path, limit, size, out)};
  if (f.fd < 0) return out;
  return ReadToEnd(size, limit, ReadFrom(f.fd));
}

FileBytes PosixFileReader::Stream(const std::string& path, std::size_t limit, ByteSink& sink) const {
  FileBytes out;
  std::size_t size = 0;
  const Fd f{OpenRegular(path, limit, size, out)};
  if (f.fd < 0) return out;
  return StreamToEnd(size, limit, ReadFrom(f.fd), sink);
}

}  // namespace fjv::platform
