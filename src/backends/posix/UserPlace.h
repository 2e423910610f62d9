#pragma once
// What a POSIX machine tells of the user the program runs as, for the settings of the
// desktop's hosts.
#include <string>

namespace fjv::platform::posix {

// The user's home folder: HOME, or else the user's entry in the password database; "" when
// neither says.
std::string UserHome();

// True when a process of the calling user runs the program `name` (the last part of the first
// argument it was started with).
bool UserRuns(const std::string& name);

}  // namespace fjv::platform::posix
