#pragma once
#include <string>

namespace fjv::platform {

// Maps a DOS-style path onto a file system that tells upper from lower case: backslashes become
// slashes and, where a component does not exist with that exact name, it is looked up
// ignoring case in its folder. Returns the path to open (as written where nothing matched).
std::string ResolveDosPath(const std::string& dos);

}  // namespace fjv::platform
