#include "backends/posix/UserPlace.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fjv::platform::posix {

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
    if (stat(("/proc/" + pid).c_str(), &st) != 0 || st.st_uid != me) continue;
    std::ifstream in("/proc/" + pid + "/cmdline", std::ios::binary);
    std::string first;
    std::getline(in, first, '\0');
    const std::size_t slash = first.rfind('/');
    if ((slash == std::string::npos ? first : first.substr(slash + 1)) == name) {
      found = true;
      break;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace fjv::platform::posix
