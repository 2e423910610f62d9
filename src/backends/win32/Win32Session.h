#pragma once
// The program's place in the user's session: one copy at a time, held by a named mutex that
// Windows lets go when the process ends however it ends; and the folder the program lies in.
#include <string>

#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {

class InstanceMutex {
 public:
  InstanceMutex() = default;
  ~InstanceMutex();
  InstanceMutex(const InstanceMutex&) = delete;
  InstanceMutex& operator=(const InstanceMutex&) = delete;

  // Takes the mutex `name` in the session's own namespace. False only when another process
  // holds it; when it cannot be made at all the program is allowed to run (true).
  bool Acquire(const std::string& name);

 private:
  HANDLE mutex_ = nullptr;
};

// The folder of the running program, UTF-8, without a trailing backslash.
std::string ProgramFolder();

}  // namespace fjv::platform::win32
