#include "backends/posix/SharedLibrary.h"

#include <dlfcn.h>

namespace fjv::platform::posix {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path) {
  if (path.find('/') == std::string::npos) return nullptr;
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

void* SharedLibrary::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace fjv::platform::posix
