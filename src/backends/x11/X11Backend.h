#pragma once
// The X11 desktop, on XCB: one connection for the whole run.
#include <memory>
#include <string>

#include "platform/machine/Backend.h"
#include "platform/machine/Text.h"

namespace fjv::platform {

struct X11Options {
  std::string zoom;  // "", a whole number, or "fit"
  // Host mode: the show plays in a window the screen-saver host made (`host_window`, or the
  // display's root window when 0) and leaves the cursor and the input to the host.
  bool host = false;
  unsigned long host_window = 0;
  // Where the dialog's text comes from.
  std::shared_ptr<TextRasteriser> text;
  // The program's folder as found at the start, and the reader of the files in it; the
  // backend's own plain reader and /proc's word of the moment when not given.
  std::string program_folder;
  const FileReader* files = nullptr;
};

// Null (with `error` set) when there is no X server to be reached, or no such host window.
std::unique_ptr<Backend> MakeX11Backend(const X11Options& options, std::string* error);

}  // namespace fjv::platform
