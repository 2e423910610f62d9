#pragma once
// One copy of the program per user and display: an advisory lock on a file in a folder that
// only the user can write, released by the system whenever the process ends, however it ends.
#include <string>

namespace fjv::platform::posix {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock named `key` in `dir`. Returns false only when another process holds it;
  // when the lock cannot be made at all the program is allowed to run (true).
  bool Acquire(const std::string& dir, const std::string& key);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The user's private folder for the lock: $XDG_RUNTIME_DIR when it is safe (a directory owned by
// the user that nobody else can write), otherwise ~/.cache/fjordvue, created with mode 0700.
// "" when neither can be used.
std::string PrivateLockDirectory();

}  // namespace fjv::platform::posix
