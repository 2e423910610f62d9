#pragma once
// A surface as the canvas a FreeType face draws a line on.
#include "pixels/Surface.h"
#include "backends/freetype/TextModule.h"

namespace fjv::platform::freetype {

inline FjvTextCanvas SurfaceCanvas(pixels::Surface& s) {
  const auto reserve = [](void* target, FjvTextBox box, std::ptrdiff_t* stride) -> std::uint32_t* {
    auto& surface = *static_cast<pixels::Surface*>(target);
    surface.Reserve({box.x, box.y, box.w, box.h});
    std::uint32_t* origin = surface.at(box.x, box.y);
    *stride = surface.stride();
    return origin;
  };
  const pixels::Rect b = s.bounds();
  return {&s, reserve, {b.x, b.y, b.w, b.h}};
}

}  // namespace fjv::platform::freetype
