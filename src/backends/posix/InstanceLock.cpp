/*
 * Finds a private folder and holds an exclusive flock on a file in it. The open descriptor carries
 * the lock: Release closes it to give the lock up, while the file itself stays behind. Only a lock
 * already held elsewhere makes Acquire answer false; a missing folder or a failed open lets the
 * program run unlocked.
 */
#include "backends/posix/InstanceLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fjv::platform::posix {
namespace {

// lstat looks at a link itself, so a symbolic link is refused even when it leads to a private
// folder.
bool IsPrivateDir(const std::string& dir) {
  struct stat st {};
  if (dir.empty() || ::lstat(dir.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string HomeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// Lock names come from display names: keep them to a harmless set of characters.
std::string SafeName(const std::string& key) {
  std::string out;
  for (const char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    out += ok ? c : '_';
  }
  return out;
}

}  // namespace

std::string PrivateLockDirectory() {
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && IsPrivateDir(x)) return x;
  const std::string home = HomeDir();
  if (home.empty()) return {};
  // The results of both mkdir calls go unread: a folder that already exists will do, and the check
  // at the end decides.
  const std::string cache = home + "/.cache";
  ::mkdir(cache.c_str(), 0700);
  const std::string dir = cache + "/fjordvue";
  ::mkdir(dir.c_str(), 0700);
  return IsPrivateDir(dir) ? dir : std::string();
}

bool InstanceLock::Acquire(const std::string& dir, const std::string& key) {
  Release();
  if (dir.empty()) return true;
  const std::string path = dir + "/fjordvue-" + SafeName(key) + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read errno before close, which may change it.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return !busy;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() { Release(); }

}  // namespace fjv::platform::posix
