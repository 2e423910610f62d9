#pragma once
// The Windows desktop through plain Win32 and GDI.
#include <memory>
#include <string>

#include "platform/machine/Backend.h"

namespace fjv::platform {

struct Win32Options {
  // The setup dialog's owner (the host's settings window), or 0.
  std::uintptr_t owner_window = 0;
  // The screen-saver host's preview window: the show plays scaled into a child of it, leaves
  // the cursor and the input to the host, and ends when the host destroys that window. 0: none.
  std::uintptr_t preview_window = 0;
};

// Null (with `error` set) when the desktop cannot be used.
std::unique_ptr<Backend> MakeWin32Backend(const Win32Options& options, std::string* error);

}  // namespace fjv::platform
