/*
 * Picks which window systems to try, in order, and words the message for when none is reached.
 * Both functions work only from their arguments; the caller reads the environment.
 */
#include "app/WindowSystem.h"

namespace fjv {
namespace {

// An empty value counts as unset: ":0" gives "DISPLAY=:0", an empty one "DISPLAY not set, none to
// try".
std::string Named(const char* variable, const std::string& value, const char* when_unset) {
  if (!value.empty()) return std::string(variable) + "=" + value;
  return std::string(variable) + " not set, " + when_unset;
}

}  // namespace

std::vector<WindowSystem> WindowSystemsToTry(const std::string& option, bool hosted, bool wayland_named,
                                             bool x11_named) {
  using W = WindowSystem;
  if (option == "x11") return {W::X11};
  if (option == "wayland") return {W::Wayland};
  // Tested after the option, so an explicit "wayland" wins even when hosted.
  if (hosted) return {W::X11};
  if (wayland_named && x11_named) return {W::Wayland, W::X11};
  if (x11_named) return {W::X11};
  // Reached with Wayland alone named or with neither, so the list is never empty.
  return {W::Wayland};
}


std::string NoDisplayMessage(const std::string& display, const std::string& wayland_display) {
  return "no X server (" + Named("DISPLAY", display, "none to try") + ") and no Wayland compositor (" +
         Named("WAYLAND_DISPLAY", wayland_display, "tried wayland-0") +
         ") could be reached; without a display, this plays 40 seconds of the show and writes the screen at "
         "36 as a picture: fjordvue --headless --until 40000 --snapshot 36000:/tmp/show.png /S";
}

}  // namespace fjv
