#pragma once
// The keyboard as the X server has it, through libxkbcommon: its keymap (followed when the server
// says it changed), each key's classic virtual-key code and the text it types. And the rule
// that a key already down when a window of ours gets the keyboard is no press: its key-down,
// its repeats and its release are passed over until it has been released once.
#include <xcb/xcb.h>

#include <bitset>
#include <cstdint>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace fjv::platform::x11 {

class Connection;

class Keyboard {
 public:
  explicit Keyboard(Connection& x);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The first event number of the XKB extension (0 without it).
  uint8_t xkb_event_base() const { return xkb_event_base_; }
  // An event of the XKB extension: a new keymap, or the modifiers' state.
  void Handle(const xcb_generic_event_t& e);

  struct Key {
    int vk = 0;     // never 0 for a key that reaches the program (0xFF: no classic code)
    int shift = 0;  // 1 shift, 2 control, 4 alt
    char32_t text = 0;  // what it types, 0 for nothing
  };
  Key Press(uint32_t keycode, uint16_t state);
  Key Release(uint32_t keycode, uint16_t state);

  // The keys down now: each is no press until released (call when the keyboard arrives).
  void TakeHeldKeys();
  // False for a key that was down when the keyboard arrived and has not been released since.
  bool Counts(uint32_t keycode, bool press);

 private:
  void LoadKeymap();
  int Vk(uint32_t keycode) const;

  Connection& x_;
  uint8_t xkb_event_base_ = 0;
  int32_t device_ = -1;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  std::bitset<256> held_;
};

// The program's shift mask from an X event's modifier state.
int ShiftMask(uint16_t state);

}  // namespace fjv::platform::x11
