#include "backends/x11/XKeys.h"

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>

#include "platform/machine/Keys.h"
#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {
namespace {

// The part of an XKB event that says which kind it is.
struct XkbAny {
  uint8_t response_type;
  uint8_t xkb_type;
};

}  // namespace

int ShiftMask(uint16_t state) {
  int s = 0;
  if (state & XCB_MOD_MASK_SHIFT) s |= 1;
  if (state & XCB_MOD_MASK_CONTROL) s |= 2;
  if (state & XCB_MOD_MASK_1) s |= 4;
  return s;
}

Keyboard::Keyboard(Connection& x) : x_(x) {
  uint16_t major = 0, minor = 0;
  if (!xkb_x11_setup_xkb_extension(x.c(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &xkb_event_base_, nullptr))
    return;
  device_ = xkb_x11_get_core_keyboard_device_id(x.c());
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (device_ < 0 || !context_) return;
  LoadKeymap();
  // Word of a new keymap, and of the modifiers, on the one connection.
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t map_parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                             XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                             XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events(x.c(), static_cast<xcb_xkb_device_spec_t>(device_), events, 0, events, map_parts, map_parts,
                        nullptr);
  // A held key's repeats come as presses alone, without a release before each: a key held since
  // before the show is then released only once, when it really is.
  const uint32_t repeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_discard_reply(
      x.c(),
      xcb_xkb_per_client_flags(x.c(), static_cast<xcb_xkb_device_spec_t>(device_), repeat, repeat, 0, 0, 0).sequence);
}

Keyboard::~Keyboard() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

void Keyboard::LoadKeymap() {
  // The modifiers' state is asked for before the keymap, so that both answers come in the same
  // round trip to the server: a keymap changes as the first key of another keyboard comes, and
  // that key waits for it.
  const xcb_xkb_get_state_cookie_t state_asked = xcb_xkb_get_state(x_.c(), static_cast<xcb_xkb_device_spec_t>(device_));
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, x_.c(), device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  Reply<xcb_xkb_get_state_reply_t> mods(xcb_xkb_get_state_reply(x_.c(), state_asked, nullptr));
  xkb_state* state = keymap ? xkb_state_new(keymap) : nullptr;
  if (!state || !mods) {
    if (state) xkb_state_unref(state);
    if (keymap) xkb_keymap_unref(keymap);
    return;
  }
  xkb_state_update_mask(state, mods->baseMods, mods->latchedMods, mods->lockedMods,
                        static_cast<xkb_layout_index_t>(mods->baseGroup),
                        static_cast<xkb_layout_index_t>(mods->latchedGroup), mods->lockedGroup);
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
}

void Keyboard::Handle(const xcb_generic_event_t& e) {
  if (!xkb_event_base_ || e.response_type != xkb_event_base_) return;
  const auto& any = reinterpret_cast<const XkbAny&>(e);
  if (any.xkb_type == XCB_XKB_NEW_KEYBOARD_NOTIFY || any.xkb_type == XCB_XKB_MAP_NOTIFY) {
    LoadKeymap();
  } else if (any.xkb_type == XCB_XKB_STATE_NOTIFY && state_) {
    const auto& s = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(e);
    xkb_state_update_mask(state_, s.baseMods, s.latchedMods, s.lockedMods, static_cast<xkb_layout_index_t>(s.baseGroup),
                          static_cast<xkb_layout_index_t>(s.latchedGroup), s.lockedGroup);
  }
}

int Keyboard::Vk(uint32_t keycode) const {
  xkb_keysym_t sym = 0;
  if (keymap_) {
    // The key's own symbol, unshifted, in the layout in use.
    const xkb_layout_index_t layout = state_ ? xkb_state_key_get_layout(state_, keycode) : 0;
    const xkb_keysym_t* syms = nullptr;
    const int n = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0,
                                                   &syms);
    if (n > 0) sym = syms[0];
  }
  // X key codes are the evdev numbers + 8.
  return VirtualKeyOfKeysym(sym, keycode >= 8 ? keycode - 8 : 0);
}

Keyboard::Key Keyboard::Press(uint32_t keycode, uint16_t state) {
  Key k{Vk(keycode), ShiftMask(state), 0};
  if (state_) {
    const uint32_t c = xkb_state_key_get_utf32(state_, keycode);
    // Control and Alt with a key type no text; the controls' own codes come from KeyChar.
    if (c >= 0x20 && c != 0x7F && !(k.shift & 2)) k.text = c;
  }
  return k;
}

Keyboard::Key Keyboard::Release(uint32_t keycode, uint16_t state) { return {Vk(keycode), ShiftMask(state), 0}; }

void Keyboard::TakeHeldKeys() {
  Reply<xcb_query_keymap_reply_t> r(xcb_query_keymap_reply(x_.c(), xcb_query_keymap(x_.c()), nullptr));
  if (r) held_.Arrive(r->keys);
}

void Keyboard::TakeHeldKeys(const xcb_keymap_notify_event_t& e) {
  // The event leaves out the first byte, key codes 0 to 7, which no key has.
  uint8_t keymap[32] = {};
  std::copy(std::begin(e.keys), std::end(e.keys), keymap + 1);
  held_.Arrive(keymap);
}

}  // namespace fjv::platform::x11
