#pragma once
// Where a surface keeps its pixels when its owner wants them in a particular place: memory the
// display server reads from directly, say, so that showing them needs no copy of ours.
#include <cstddef>
#include <memory>

#include "pixels/Color.h"

namespace fjv::pixels {

class PixelMemory {
 public:
  virtual ~PixelMemory() = default;
  // Room for `count` pixels, or null where there is none: the surface then uses ordinary memory.
  virtual std::shared_ptr<Color[]> Take(std::size_t count) = 0;
};

}  // namespace fjv::pixels
