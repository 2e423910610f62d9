#include "backends/posix/SharedLibrary.h"

#include <dlfcn.h>

namespace fjv::platform::posix {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& path) {
  if (path.find('/') == std::string::npos) return nullptr;
  // Once loaded it stays: what it loaded keeps state of its own for the process (fontconfig's
  // caches, which nothing frees), and unloading gains no memory worth the risk.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) return nullptr;
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

void* SharedLibrary::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace fjv::platform::posix
