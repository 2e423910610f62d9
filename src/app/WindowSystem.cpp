#include "app/WindowSystem.h"

namespace fjv {

std::vector<WindowSystem> WindowSystemsToTry(const std::string& option, bool hosted, bool wayland_named,
                                             bool x11_named) {
  using W = WindowSystem;
  if (option == "x11") return {W::X11};
  if (option == "wayland") return {W::Wayland};
  if (hosted) return {W::X11};
  if (wayland_named && x11_named) return {W::Wayland, W::X11};
  if (x11_named) return {W::X11};
  return {W::Wayland};
}

}  // namespace fjv
