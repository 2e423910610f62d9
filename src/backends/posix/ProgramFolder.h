#pragma once
#include <string>

namespace fjv::platform::posix {

// The folder of the running executable, with symbolic links resolved ("." when the system
// cannot say).
std::string ExecutableDirectory();

}  // namespace fjv::platform::posix
