#include "backends/x11/XKeys.h"

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {
namespace {

constexpr int kNoClassicCode = 0xFF;

struct KeyPair {
  uint32_t sym;
  int vk;
};

constexpr std::array kNamedKeys{
    KeyPair{XKB_KEY_BackSpace, 8},     KeyPair{XKB_KEY_Tab, 9},          KeyPair{XKB_KEY_ISO_Left_Tab, 9},
    KeyPair{XKB_KEY_Clear, 12},        KeyPair{XKB_KEY_Return, 13},      KeyPair{XKB_KEY_KP_Enter, 13},
    KeyPair{XKB_KEY_Shift_L, 16},      KeyPair{XKB_KEY_Shift_R, 16},     KeyPair{XKB_KEY_Control_L, 17},
    KeyPair{XKB_KEY_Control_R, 17},    KeyPair{XKB_KEY_Alt_L, 18},       KeyPair{XKB_KEY_Alt_R, 18},
    KeyPair{XKB_KEY_Meta_L, 18},       KeyPair{XKB_KEY_Meta_R, 18},      KeyPair{XKB_KEY_Mode_switch, 18},
    KeyPair{XKB_KEY_ISO_Level3_Shift, 18}, KeyPair{XKB_KEY_Pause, 19},   KeyPair{XKB_KEY_Caps_Lock, 20},
    KeyPair{XKB_KEY_Escape, 27},       KeyPair{XKB_KEY_space, 32},       KeyPair{XKB_KEY_Page_Up, 33},
    KeyPair{XKB_KEY_Page_Down, 34},    KeyPair{XKB_KEY_End, 35},         KeyPair{XKB_KEY_Home, 36},
    KeyPair{XKB_KEY_Left, 37},         KeyPair{XKB_KEY_Up, 38},          KeyPair{XKB_KEY_Right, 39},
    KeyPair{XKB_KEY_Down, 40},         KeyPair{XKB_KEY_Select, 41},      KeyPair{XKB_KEY_Execute, 43},
    KeyPair{XKB_KEY_Print, 44},        KeyPair{XKB_KEY_Insert, 45},      KeyPair{XKB_KEY_Delete, 46},
    KeyPair{XKB_KEY_Help, 47},         KeyPair{XKB_KEY_Super_L, 91},     KeyPair{XKB_KEY_Super_R, 92},
    KeyPair{XKB_KEY_Menu, 93},         KeyPair{XKB_KEY_KP_Multiply, 106}, KeyPair{XKB_KEY_KP_Add, 107},
    KeyPair{XKB_KEY_KP_Subtract, 109}, KeyPair{XKB_KEY_KP_Decimal, 110}, KeyPair{XKB_KEY_KP_Delete, 110},
    KeyPair{XKB_KEY_KP_Divide, 111},   KeyPair{XKB_KEY_Num_Lock, 144},   KeyPair{XKB_KEY_Scroll_Lock, 145},
    KeyPair{XKB_KEY_semicolon, 186},   KeyPair{XKB_KEY_equal, 187},      KeyPair{XKB_KEY_plus, 187},
    KeyPair{XKB_KEY_comma, 188},       KeyPair{XKB_KEY_minus, 189},      KeyPair{XKB_KEY_period, 190},
    KeyPair{XKB_KEY_slash, 191},       KeyPair{XKB_KEY_grave, 192},      KeyPair{XKB_KEY_bracketleft, 219},
    KeyPair{XKB_KEY_backslash, 220},   KeyPair{XKB_KEY_bracketright, 221}, KeyPair{XKB_KEY_apostrophe, 222},
    KeyPair{XKB_KEY_KP_Home, 36},      KeyPair{XKB_KEY_KP_End, 35},      KeyPair{XKB_KEY_KP_Left, 37},
    KeyPair{XKB_KEY_KP_Up, 38},        KeyPair{XKB_KEY_KP_Right, 39},    KeyPair{XKB_KEY_KP_Down, 40},
    KeyPair{XKB_KEY_KP_Page_Up, 33},   KeyPair{XKB_KEY_KP_Page_Down, 34}, KeyPair{XKB_KEY_KP_Insert, 45},
};

// The evdev numbers of the letter and digit keys, row by row (KEY_Q is 16, KEY_A 30, KEY_Z 44).
constexpr std::array<std::pair<uint32_t, char>, 36> kPlaces{{
    {2, '1'},  {3, '2'},  {4, '3'},  {5, '4'},  {6, '5'},  {7, '6'},  {8, '7'},  {9, '8'},  {10, '9'},
    {11, '0'}, {16, 'Q'}, {17, 'W'}, {18, 'E'}, {19, 'R'}, {20, 'T'}, {21, 'Y'}, {22, 'U'}, {23, 'I'},
    {24, 'O'}, {25, 'P'}, {30, 'A'}, {31, 'S'}, {32, 'D'}, {33, 'F'}, {34, 'G'}, {35, 'H'}, {36, 'J'},
    {37, 'K'}, {38, 'L'}, {44, 'Z'}, {45, 'X'}, {46, 'C'}, {47, 'V'}, {48, 'B'}, {49, 'N'}, {50, 'M'},
}};

// The part of an XKB event that says which kind it is.
struct XkbAny {
  uint8_t response_type;
  uint8_t xkb_type;
};

}  // namespace

int VirtualKeyOfSym(uint32_t sym) {
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + static_cast<int>(sym - XKB_KEY_a);
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + static_cast<int>(sym - XKB_KEY_A);
  if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + static_cast<int>(sym - XKB_KEY_0);
  if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9) return 96 + static_cast<int>(sym - XKB_KEY_KP_0);
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24) return 112 + static_cast<int>(sym - XKB_KEY_F1);
  for (const KeyPair& k : kNamedKeys)
    if (k.sym == sym) return k.vk;
  return 0;
}

int VirtualKeyOfPlace(uint32_t keycode) {
  for (const auto& [place, vk] : kPlaces)
    if (place + 8 == keycode) return vk;
  return 0;
}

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
  const uint16_t map_parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                             XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                             XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                             XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events(x.c(), static_cast<xcb_xkb_device_spec_t>(device_), events, 0, events, map_parts, map_parts,
                        nullptr);
  // A held key's repeats come as presses alone, without a release before each: a key held since
  // before the show is then released only once, when it really is.
  const uint32_t repeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_discard_reply(x.c(), xcb_xkb_per_client_flags(x.c(), static_cast<xcb_xkb_device_spec_t>(device_), repeat, repeat,
                                                    0, 0, 0).sequence);
}

Keyboard::~Keyboard() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

void Keyboard::LoadKeymap() {
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, x_.c(), device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, x_.c(), device_);
  if (!state) {
    xkb_keymap_unref(keymap);
    return;
  }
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
  if (keymap_) {
    // The key's own symbol, unshifted, in the layout in use.
    const xkb_layout_index_t layout = state_ ? xkb_state_key_get_layout(state_, keycode) : 0;
    const xkb_keysym_t* syms = nullptr;
    const int n = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
    if (n > 0)
      if (const int vk = VirtualKeyOfSym(syms[0])) return vk;
  }
  if (const int vk = VirtualKeyOfPlace(keycode)) return vk;
  return kNoClassicCode;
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
  if (!r) return;
  for (std::size_t code = 8; code < held_.size(); ++code)
    if (r->keys[code / 8] & (1u << (code % 8))) held_.set(code);
}

bool Keyboard::Counts(uint32_t keycode, bool press) {
  if (keycode >= held_.size() || !held_.test(keycode)) return true;
  if (!press) held_.reset(keycode);
  return false;
}

}  // namespace fjv::platform::x11
