#include "backends/posix/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace fjv::platform::posix {

std::string ExecutableDirectory() {
  // Linux names the running executable in /proc.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return ".";
  return exe.parent_path().string();
}

}  // namespace fjv::platform::posix
