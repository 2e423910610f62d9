#pragma once
// The program's random numbers: a 24-bit linear congruential generator that starts every run
// from the same state and is never reseeded, so every run draws the same sequence.
#include <cstdint>

namespace fjv::platform {

class Rnd {
 public:
  // Next value, uniform in [0, 1), in single precision.
  float Next() {
    state_ = (state_ * 1140671485u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
  }

 private:
  std::uint32_t state_ = 327680;
};

}  // namespace fjv::platform
