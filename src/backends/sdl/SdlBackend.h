#pragma once
// The desktop display through SDL2.
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace fjv::platform {

struct SdlOptions {
  std::string zoom;  // "", a whole number, or "fit"
  // Host mode: the show plays in a window the screen-saver host made (`host_window`, or the
  // display's root window when 0) and leaves the cursor and the input to the host.
  bool host = false;
  unsigned long host_window = 0;
  // The program's folder as found at the start, and the reader of the files in it; the
  // backend's own plain reader and /proc's word of the moment when not given.
  std::string program_folder;
  const FileReader* files = nullptr;
};

// Null (with `error` set) when there is no display to open.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string* error);

}  // namespace fjv::platform
