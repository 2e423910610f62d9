/*
 * Finds the user's home folder from the environment or password database, and scans /proc for a
 * program by comparing names from the command lines of processes the user owns, stopping at the
 * first match.
 */
#include "backends/posix/UserPlace.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace fjv::platform::posix {
namespace {

// The program a process runs, as it was started: the first string of its command line.
std::string FirstArgument(const std::string& pid) {
  std::string first;
  const int fd = ::open(("/proc/" + pid + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return first;
  char chunk[256];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const std::string_view got(chunk, static_cast<std::size_t>(n));
    // Arguments end in a NUL byte; with none in this chunk, `end` is npos, the whole chunk is kept
    // and the next read continues the string.
    const std::size_t end = got.find('\0');
    first.append(got.substr(0, end));
    if (end != std::string_view::npos) break;
  }
  ::close(fd);
  return first;
}

}  // namespace

std::string UserHome() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

bool UserRuns(const std::string& name) {
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  const uid_t me = getuid();
  bool found = false;
  while (const dirent* e = readdir(proc)) {
    const std::string pid = e->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat st {};
    // A process may end after readdir lists it; the failed stat then just skips it.
    if (stat(("/proc/" + pid).c_str(), &st) != 0 || st.st_uid != me) continue;
    const std::string first = FirstArgument(pid);
    const std::size_t slash = first.rfind('/');
    // "/usr/bin/foo" and "foo" both compare as "foo"; an unreadable command line gives "", which
    // matches only an empty `name`.
    if ((slash == std::string::npos ? first : first.substr(slash + 1)) == name) {
      found = true;
      break;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace fjv::platform::posix
