#pragma once
// The keyboard as the X server has it, through libxkbcommon: its keymap (followed when the server
// says it changed), each key's classic virtual-key code and the text it types; and the keys
// that were down when the keyboard came to the program (HeldKeys).
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "backends/x11/XHeldKeys.h"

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
    int vk = 0;         // never 0 for a key that reaches the program (0xFF: no classic code)
    int shift = 0;      // 1 shift, 2 control, 4 alt
    char32_t text = 0;  // what it types, 0 for nothing
  };
  Key Press(uint32_t keycode, uint16_t state);
  Key Release(uint32_t keycode, uint16_t state);

  // The keyboard has come to the program: the keys down now, as the server answers, or as a
  // KeymapNotify (which follows each FocusIn) says they were then, are no presses.
  void TakeHeldKeys();
  void TakeHeldKeys(const xcb_keymap_notify_event_t& e);
  // False for a key that was down when the keyboard came and has not been released since.
  bool Counts(uint32_t keycode, bool press) { return held_.Counts(keycode, press); }

 private:
  void LoadKeymap();
  int Vk(uint32_t keycode) const;

  Connection& x_;
  uint8_t xkb_event_base_ = 0;
  int32_t device_ = -1;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  HeldKeys held_;
};

// The program's shift mask from an X event's modifier state.
int ShiftMask(uint16_t state);

}  // namespace fjv::platform::x11
