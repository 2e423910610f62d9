/*
 * Asks /proc for the executable and turns to argv0 only when that gives nothing, then opens the
 * folder that holds it. A failure comes back as text in `error`, with `path` empty and `fd` at -1.
 * On success the descriptor is the caller's to close, as nothing here does.
 */
#include "backends/posix/ProgramFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fjv::platform::posix {
namespace {

namespace fs = std::filesystem;

// The executable `argv0` names, with links resolved; "" when there is none.
std::string ExecutableFromArgument(const std::string& argv0) {
  std::error_code ec;
  if (argv0.find('/') != std::string::npos) {
    const fs::path exe = fs::canonical(argv0, ec);  // relative to the start directory
    return ec ? std::string() : exe.string();
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!argv0.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    // An empty entry in PATH means the current directory: "/bin::/usr/bin" tries "/bin", then ".",
    // then "/usr/bin".
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / argv0;
    if (::access(candidate.c_str(), X_OK) == 0) {
      const fs::path exe = fs::canonical(candidate, ec);
      // X_OK also holds for a directory that can be searched, so a folder of the same name must be
      // passed over here.
      if (!ec && fs::is_regular_file(exe, ec)) return exe.string();
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

std::string ExecutableDirectory() {
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

ProgramFolder FindProgramFolder(const char* argv0) {
  ProgramFolder out;
  std::string folder = ExecutableDirectory();
  if (folder.empty())
    if (const std::string exe = ExecutableFromArgument(argv0 ? argv0 : ""); !exe.empty())
      folder = fs::path(exe).parent_path().string();
  if (folder.empty()) {
    out.error = std::string("cannot find the program's own folder: there is no /proc/self/exe, and '") +
                (argv0 ? argv0 : "") + "' names no program";
    return out;
  }
  // O_PATH needs no read permission on the folder, and the descriptor still serves as a base for
  // openat.
  out.fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (out.fd < 0) {
    out.error = "cannot open the program's own folder '" + folder + "'";
    return out;
  }
  out.path = folder;
  return out;
}

}  // namespace fjv::platform::posix
