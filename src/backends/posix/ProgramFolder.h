#pragma once
#include <string>

namespace fjv::platform::posix {

// The folder of the running executable, found once at the start and held open for the run, so
// that the pictures are read from that folder and no other, even once it has been moved,
// deleted or replaced.
struct ProgramFolder {
  std::string path;   // with symbolic links resolved; "" when it cannot be found
  int fd = -1;        // the folder, opened at the start; -1 when it cannot be found
  std::string error;  // why it cannot be found ("" when it can)
};

// Linux names the running executable in /proc; without /proc the folder comes from `argv0`,
// resolved against the start directory, or found on PATH when it names no folder at all (as
// the shell found it).
ProgramFolder FindProgramFolder(const char* argv0);

// The folder of the running executable by /proc alone, not held open ("" when /proc cannot say).
std::string ExecutableDirectory();

}  // namespace fjv::platform::posix
