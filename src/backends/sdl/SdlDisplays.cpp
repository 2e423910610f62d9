/*
 * Reads the user's driver choice from the environment and words the message for when no display
 * can be reached.
 */
#include "backends/sdl/SdlDisplays.h"

#include <cstdlib>

namespace fjv::platform::sdl {
namespace {

// Null and empty read alike: a value ":1" gives "DISPLAY=:1", while either of those gives "DISPLAY
// not set, none to try".
std::string Named(const char* variable, const char* value, const char* when_unset) {
  if (value && *value) return std::string(variable) + "=" + value;
  return std::string(variable) + " not set, " + when_unset;
}

}  // namespace

const char* ChosenVideoDriver() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  // An empty variable counts as no choice.
  return chosen && *chosen ? chosen : nullptr;
}

std::string NoDisplayMessage(const char* display, const char* wayland_display) {
  return "no X server (" + Named("DISPLAY", display, "none to try") + ") and no Wayland compositor (" +
         Named("WAYLAND_DISPLAY", wayland_display, "tried wayland-0") +
         ") could be reached; without a display, this plays 40 seconds of the show and writes the screen at "
         "36 as a picture: fjordvue --headless --until 40000 --snapshot 36000:/tmp/show.png /S";
}

}  // namespace fjv::platform::sdl
