#pragma once
// The desktop display on a Wayland compositor, through libwayland-client.
#include <memory>
#include <string>

#include "platform/machine/Backend.h"

namespace fjv::platform {

struct WaylandOptions {
  std::string display;                   // WAYLAND_DISPLAY's value ("": the default name)
  std::string zoom;                      // "", a whole number, or "fit"
  std::shared_ptr<TextRasteriser> text;  // the dialogs' letters
  // The program's folder as found at the start, and the reader of the files in it; the
  // backend's own plain reader and /proc's word of the moment when not given.
  std::string program_folder;
  const FileReader* files = nullptr;
};

struct WaylandStart {
  enum class Reach {
    None,    // no compositor answered
    NoSeat,  // one did, but offers no seat (or no desktop windows)
    Usable,
  };
  std::unique_ptr<Backend> backend;  // set when Usable
  Reach reach = Reach::None;
  std::string error;  // why there is no backend
};

WaylandStart MakeWaylandBackend(const WaylandOptions& options);

}  // namespace fjv::platform
