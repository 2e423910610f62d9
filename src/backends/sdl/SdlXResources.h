#pragma once
// The X server's resource string (what xrdb holds: Xft.dpi and the like), read through the
// X library loaded at run time so that the program still starts where there is none.
#include <string>

namespace fjv::platform::sdl {

// "" when there is no X library, no X display or no resources.
std::string X11ResourceString();

}  // namespace fjv::platform::sdl
