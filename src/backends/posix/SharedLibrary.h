#pragma once
// A shared object loaded at run time; it stays loaded for the rest of the process.
#include <memory>
#include <string>

namespace fjv::platform::posix {

class SharedLibrary {
 public:
  // Null when `path` names no loadable object. Only a path is taken, never a bare name, so the
  // loader's search (LD_LIBRARY_PATH and the like) never picks what is loaded.
  static std::unique_ptr<SharedLibrary> Open(const std::string& path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of the symbol `name`, or null.
  void* Symbol(const char* name) const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace fjv::platform::posix
