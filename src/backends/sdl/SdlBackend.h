#pragma once
// The Wayland desktop through SDL2 (X11 has its own backend, on XCB).
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace fjv::platform {

struct SdlOptions {
  std::string zoom;  // "", a whole number, or "fit"
  // The program's folder as found at the start, and the reader of the files in it; the
  // backend's own plain reader and /proc's word of the moment when not given.
  std::string program_folder;
  const FileReader* files = nullptr;
};

// Null (with `error` set) when there is no display to open.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string* error);

}  // namespace fjv::platform
