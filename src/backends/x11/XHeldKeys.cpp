#include "backends/x11/XHeldKeys.h"

namespace fjv::platform::x11 {

void HeldKeys::Arrive(std::span<const uint8_t, 32> keymap) {
  std::bitset<256> now;
  for (std::size_t code = 8; code < now.size(); ++code)
    if (keymap[code / 8] & (1u << (code % 8))) now.set(code);
  // A key of ours released while the keyboard was elsewhere is up; one still down stays ours.
  down_ &= now;
  held_ |= now & ~down_;
}

bool HeldKeys::Counts(uint32_t keycode, bool press) {
  if (keycode >= held_.size()) return true;
  if (held_.test(keycode)) {
    if (!press) held_.reset(keycode);
    return false;
  }
  down_.set(keycode, press);
  return true;
}

}  // namespace fjv::platform::x11
