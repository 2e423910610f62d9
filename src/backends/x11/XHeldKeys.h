#pragma once
// Which keys are no presses: a key already down when the keyboard comes to the program (its
// first window, or the focus back after it went elsewhere) was pressed for someone else, so its
// key-down, its repeats and its release are passed over until it has been released once. A key
// whose press the program itself received is never one of them, however the focus moved since.
#include <bitset>
#include <cstdint>
#include <span>

namespace fjv::platform::x11 {

class HeldKeys {
 public:
  // The keyboard has come: `keymap` is the server's bit per key code (32 bytes, code 0 first)
  // as it was at that moment.
  void Arrive(std::span<const uint8_t, 32> keymap);
  // The key's event as it comes: false for a key held since before the keyboard came.
  bool Counts(uint32_t keycode, bool press);

 private:
  std::bitset<256> held_;  // down when the keyboard came, not released since
  std::bitset<256> down_;  // pressed with the keyboard ours, not released since
};

}  // namespace fjv::platform::x11
