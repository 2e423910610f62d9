/*
 * Turns what the compositor says of one seat into SeatEvents and hands them to the sink, from
 * inside the Wayland callbacks. The capabilities event creates and drops the keyboard and pointer
 * objects, whose listeners keep the focus, the position and the held buttons, as later events do
 * not repeat them. A keymap is first kept as a descriptor and compiled on request or at the first
 * key that needs it. Nothing here throws on a bad keymap: the fault is left in failure_, which
 * Display checks once dispatching is over.
 */
#include "backends/wayland/WaylandSeat.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-cursor.h>
#include <xdg-shell-client-protocol.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

#include "platform/machine/Keys.h"

namespace fjv::platform::wayland {
namespace {

using Kind = InputEvent::Kind;

Seat* Of(void* data) { return static_cast<Seat*>(data); }

// One bit for each button, so that held ones add up: left and middle together are 5. 0 marks a
// button that Button() passes over.
int ButtonBit(uint32_t button) {
  switch (button) {
    case BTN_LEFT: return 1;
    case BTN_RIGHT: return 2;
    case BTN_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace

// The listeners reach the seat's private parts through these.
struct SeatListeners {
  static const wl_seat_listener seat;
  static const wl_keyboard_listener keyboard;
  static const wl_pointer_listener pointer;
};

const wl_seat_listener SeatListeners::seat{
    .capabilities = &Seat::Capabilities,
    .name = [](void*, wl_seat*, const char*) {},
};

// The repeat rate is dropped and no repeats are made here, so a key held down gives no further
// KeyDown by a timer of ours.
const wl_keyboard_listener SeatListeners::keyboard{
    .keymap = [](void* data, wl_keyboard*, uint32_t format, int32_t fd,
                 uint32_t size) { Of(data)->Keymap(format, fd, size); },
    .enter =
        [](void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array* keys) {
          Seat* s = Of(data);
          s->key_focus_ = surface;
          s->held_.clear();
          const auto* k = static_cast<const uint32_t*>(keys->data);
          // The array's size is in bytes: 8 bytes are two keys. These are the ones Key() passes
          // over until their release.
          s->held_.assign(k, k + keys->size / sizeof(uint32_t));
        },
    .leave =
        [](void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
          Seat* s = Of(data);
          // A leave for a surface that has lost the focus already must not clear a newer one.
          if (s->key_focus_ == surface) s->key_focus_ = nullptr;
          s->held_.clear();
        },
    .key = [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key,
              uint32_t state) { Of(data)->Key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED); },
    .modifiers = [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                    uint32_t group) { Of(data)->Modifiers(depressed, latched, locked, group); },
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

const wl_pointer_listener SeatListeners::pointer{
    .enter =
        [](void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
          Of(data)->PointerEnter(serial, surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
        },
    .leave =
        [](void* data, wl_pointer*, uint32_t, wl_surface* surface) {
          if (Of(data)->pointer_focus_ == surface) Of(data)->pointer_focus_ = nullptr;
        },
    .motion =
        [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
          Seat* s = Of(data);
          // Button events carry no position, so Button() reports the one kept here.
          s->px_ = wl_fixed_to_double(x);
          s->py_ = wl_fixed_to_double(y);
          if (s->pointer_focus_)
            s->Emit({Kind::MouseMove, s->pointer_focus_, 0, s->Shift(), s->px_, s->py_, s->buttons_});
        },
    .button = [](void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button,
                 uint32_t state) { Of(data)->Button(serial, button, state == WL_POINTER_BUTTON_STATE_PRESSED); },
    // The wheel, like the buttons, is not movement: it reaches nobody.
    .axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    .axis_value120 = nullptr,  // not sent at the version bound
};

// Takes over the wl_seat, which the destructor destroys; the compositor and shm are borrowed and
// must outlive this object. The listener keeps `this`, so the Seat must stay at its address.
Seat::Seat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, Sink sink)
    : seat_(seat), compositor_(compositor), shm_(shm), sink_(std::move(sink)) {
  wl_seat_add_listener(seat_, &SeatListeners::seat, this);
}

Seat::~Seat() {
  DropKeyboard();
  DropPointer();
  if (cursor_surface_) wl_surface_destroy(cursor_surface_);
  if (cursor_theme_) wl_cursor_theme_destroy(cursor_theme_);
  if (xkb_) xkb_context_unref(xkb_);
  wl_seat_destroy(seat_);
}

// `caps` is the whole present set, not a change, and may come again at any time: an object that
// exists is kept, and one whose capability is gone is dropped.
void Seat::Capabilities(void* data, wl_seat*, uint32_t caps) {
  Seat* s = Of(data);
  const bool keys = caps & WL_SEAT_CAPABILITY_KEYBOARD, pointer = caps & WL_SEAT_CAPABILITY_POINTER;
  if (keys && !s->keyboard_) {
    s->keyboard_ = wl_seat_get_keyboard(s->seat_);
    wl_keyboard_add_listener(s->keyboard_, &SeatListeners::keyboard, s);
  } else if (!keys) {
    s->DropKeyboard();
  }
  if (pointer && !s->pointer_) {
    s->pointer_ = wl_seat_get_pointer(s->seat_);
    wl_pointer_add_listener(s->pointer_, &SeatListeners::pointer, s);
  } else if (!pointer) {
    s->DropPointer();
  }
}

// Also runs with no keyboard there, from Capabilities and the destructor, so each step bears a
// null. The release request exists from version 3 on; an older object can be destroyed on our side
// alone.
void Seat::DropKeyboard() {
  if (keyboard_) {
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) wl_keyboard_release(keyboard_);
    else wl_keyboard_destroy(keyboard_);
  }
  keyboard_ = nullptr;
  key_focus_ = nullptr;
  held_.clear();
  DropPendingKeymap();
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
}

void Seat::DropPointer() {
  if (pointer_) {
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) wl_pointer_release(pointer_);
    else wl_pointer_destroy(pointer_);
  }
  pointer_ = nullptr;
  pointer_focus_ = nullptr;
  // No releases will come for buttons still down, so they must not linger in later moves.
  buttons_ = 0;
}

// Compares the pointers and nothing more. Without this, a later key or motion would hand the sink
// a surface that is gone.
void Seat::Forget(wl_surface* surface) {
  if (key_focus_ == surface) key_focus_ = nullptr;
  if (pointer_focus_ == surface) pointer_focus_ = nullptr;
}

// Owns `fd` from here on: it is closed at once when refused, else kept for CompileKeymap. A newer
// keymap replaces one still waiting, while the compiled one stays in use until then. Size 0 is
// refused because compiling passes the size less one, which would wrap around.
void Seat::Keymap(uint32_t format, int fd, uint32_t size) {
  DropPendingKeymap();
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
    ::close(fd);
    if (failure_.empty()) failure_ = "the Wayland compositor's keymap could not be read";
    return;
  }
  keymap_fd_ = fd;
  keymap_size_ = size;
}

void Seat::DropPendingKeymap() {
  // 0 is a valid descriptor, so -1 means none.
  if (keymap_fd_ >= 0) ::close(keymap_fd_);
  keymap_fd_ = -1;
  keymap_size_ = 0;
}

// Returns at once with nothing pending, which lets Key() call it for each key. The keymap in use
// is replaced only once the new one has compiled.
void Seat::CompileKeymap() {
  if (keymap_fd_ < 0) return;
  if (!xkb_) {
    xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // A keymap that does not compile is said once, in the program's own words (failure()).
    if (xkb_) xkb_context_set_log_level(xkb_, XKB_LOG_LEVEL_CRITICAL);
  }
  xkb_keymap* keymap = nullptr;
  // Without a context this takes the same way out as a failed mapping: no keymap, and failure_
  // set.
  void* text = xkb_ ? ::mmap(nullptr, keymap_size_, PROT_READ, MAP_PRIVATE, keymap_fd_, 0) : MAP_FAILED;
  if (text != MAP_FAILED) {
    // The text ends with its NUL within the size; xkbcommon reads up to the size less that.
    keymap = xkb_keymap_new_from_buffer(xkb_, static_cast<const char*>(text), keymap_size_ - 1,
                                        XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    ::munmap(text, keymap_size_);
  }
  // Done before the result is looked at, so that a keymap that failed is not tried again at the
  // next key.
  DropPendingKeymap();
  if (!keymap) {
    if (failure_.empty()) failure_ = "the Wayland compositor's keymap could not be read";
    return;
  }
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = xkb_state_new(keymap_);
  // Modifiers told before this keymap (or for the one it replaces) hold on in it.
  xkb_state_update_mask(state_, mods_[0], mods_[1], mods_[2], 0, 0, mods_[3]);
}

// The values are kept even without a state, as they may arrive before the keymap is compiled;
// CompileKeymap applies them then. The compositor sends one group for all, which goes in as the
// locked layout.
void Seat::Modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
  mods_[0] = depressed;
  mods_[1] = latched;
  mods_[2] = locked;
  mods_[3] = group;
  if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

// The test is for more than 0 because xkbcommon answers -1 for a modifier the keymap lacks, which
// would otherwise count as held. Before a keymap is compiled the answer is 0.
int Seat::Shift() const {
  if (!state_) return 0;
  int s = 0;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0) s |= kShiftMask;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0) s |= kCtrlMask;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0) s |= kAltMask;
  return s;
}

// A press gives KeyDown and then, if it types something, Char; a release gives KeyUp alone. With
// key 28 listed at enter, its release takes it off held_ without an event, and its next press goes
// through as usual.
void Seat::Key(uint32_t key, bool pressed) {
  if (auto it = std::find(held_.begin(), held_.end(), key); it != held_.end()) {
    // Down before the show had the keyboard: let go now, and from then on a key like any other.
    if (!pressed) held_.erase(it);
    return;
  }
  // This may fail inside a callback: then an older state, if there is one, serves on, else the key
  // is dropped.
  CompileKeymap();
  if (!state_ || !key_focus_) return;
  // XKB codes lie 8 above the kernel's: key 30 is code 38.
  const xkb_keycode_t code = key + 8;
  const xkb_keysym_t* syms = nullptr;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
  // Level 0 is the key without modifiers, so the key code stays the same with Shift down; Shift
  // goes along in its own field.
  const int n = xkb_keymap_key_get_syms_by_level(keymap_, code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
  const int vk = VirtualKeyOfKeysym(n > 0 ? syms[0] : XKB_KEY_NoSymbol, key);
  const int shift = Shift();
  if (!pressed) {
    Emit({Kind::KeyUp, key_focus_, vk, shift});
    return;
  }
  Emit({Kind::KeyDown, key_focus_, vk, shift});
  if (const int c = KeyChar(vk, shift)) {
    Emit({Kind::Char, key_focus_, c, shift});
    return;
  }
  // Control with a key types nothing of its own (but AltGr, control and alt together, does).
  if ((shift & kCtrlMask) && !(shift & kAltMask)) return;
  // Here the modifiers do count, so Shift changes the character. A key without text gives 0 and
  // falls out below, as do the control characters and delete.
  const uint32_t c = xkb_state_key_get_utf32(state_, code);
  if (c >= 0x20 && c != 0x7f) Emit({Kind::Char, key_focus_, AnsiCode(static_cast<char32_t>(c)), shift});
}

// The serial must be stored before ApplyCursor, which sends it along: the compositor ignores a
// cursor set with an outdated one. The cursor is undefined at each enter and so has to be set
// anew.
void Seat::PointerEnter(uint32_t serial, wl_surface* surface, double x, double y) {
  pointer_focus_ = surface;
  enter_serial_ = serial;
  px_ = x;
  py_ = y;
  ApplyCursor();
  // Where the pointer first is counts as a move: the show learns where it stands.
  Emit({Kind::MouseMove, surface, 0, Shift(), x, y, buttons_, true});
}

// The event names the button that changed, while buttons_ holds all that are down: with left held,
// pressing right sends 2 and leaves 3. The serial is kept for presses alone, since MoveWindow
// needs that of a press.
void Seat::Button(uint32_t serial, uint32_t button, bool pressed) {
  const int bit = ButtonBit(button);
  if (!bit) return;
  if (pressed) {
    buttons_ |= bit;
    button_serial_ = serial;
  } else {
    buttons_ &= ~bit;
  }
  if (pointer_focus_) Emit({pressed ? Kind::MouseDown : Kind::MouseUp, pointer_focus_, 0, Shift(), px_, py_, bit});
}

void Seat::SetCursorHidden(bool hidden) {
  if (cursor_hidden_ == hidden) return;
  cursor_hidden_ = hidden;
  // With the pointer elsewhere the flag is enough: PointerEnter applies it.
  if (pointer_focus_) ApplyCursor();
}

void Seat::ApplyCursor() {
  if (!pointer_) return;
  if (cursor_hidden_) {
    wl_pointer_set_cursor(pointer_, enter_serial_, nullptr, 0, 0);
    return;
  }
  // Reading the theme takes milliseconds: the show, whose cursor comes back only as it goes (its
  // surfaces leave the compositor's own cursor behind), never reads it.
  if (!cursor_theme_ && cursor_image_wanted_) cursor_theme_ = wl_cursor_theme_load(nullptr, 24, shm_);
  // With no theme, image or buffer to be had, the cursor is left as it is. Only the first image is
  // used, so an animated cursor stands still. The buffer belongs to the theme and is not destroyed
  // here.
  wl_cursor* cursor = cursor_theme_ ? wl_cursor_theme_get_cursor(cursor_theme_, "left_ptr") : nullptr;
  if (!cursor || cursor->image_count == 0) return;
  wl_cursor_image* image = cursor->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (!buffer) return;
  // Made once and used again at later calls; the damage has the compositor take up the newly
  // attached image.
  if (!cursor_surface_) cursor_surface_ = wl_compositor_create_surface(compositor_);
  if (cursor_surface_) {
    wl_surface_attach(cursor_surface_, buffer, 0, 0);
    wl_surface_damage(cursor_surface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
    wl_surface_commit(cursor_surface_);
  }
  wl_pointer_set_cursor(pointer_, enter_serial_, cursor_surface_, static_cast<int32_t>(image->hotspot_x),
                        static_cast<int32_t>(image->hotspot_y));
}

// The wish is not taken back. A pointer already on a surface gets its image now, as no new enter
// may come soon.
void Seat::WantCursorImage() {
  if (cursor_image_wanted_) return;
  cursor_image_wanted_ = true;
  if (pointer_focus_ && !cursor_hidden_) ApplyCursor();
}

void Seat::MoveWindow(xdg_toplevel* toplevel) {
  // 0 means no button has been pressed yet, so there is no press to tie the move to.
  if (button_serial_) xdg_toplevel_move(toplevel, seat_, button_serial_);
}

}  // namespace fjv::platform::wayland
