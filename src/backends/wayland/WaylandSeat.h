#pragma once
// The seat's keyboard and pointer: keys through the compositor's XKB keymap turned into the
// classic key codes, the pointer's moves and buttons, and the cursor, hidden by taking its
// image away on every surface of ours the pointer enters. A key that is already down when the
// keyboard comes to a surface of ours (listed at enter) is not a press: its press, its repeats
// and its release are passed over until it has been let go once.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/Backend.h"

struct xdg_toplevel;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct wl_cursor_theme;

namespace fjv::platform::wayland {

struct SeatListeners;

struct SeatEvent {
  InputEvent::Kind kind = InputEvent::Kind::KeyDown;
  wl_surface* surface = nullptr;  // the surface with the keyboard, or under the pointer
  int code = 0;                   // key code or character code
  int shift = 0;
  double x = 0, y = 0;   // the pointer on the surface, logical
  int button = 0;        // the button, or for a move the buttons held
  bool entered = false;  // a move that is the pointer coming to the surface
};

class Seat {
 public:
  using Sink = std::function<void(const SeatEvent&)>;
  Seat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, Sink sink);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

  // What the seat could not go on with (a keymap that does not compile); "" while all is well.
  const std::string& failure() const { return failure_; }
  // Compiles the keymap the compositor sent last, if it has not been yet. Compiling takes
  // milliseconds, which the start of the show need not wait for: the backend calls this once
  // its windows are up, and the first key that comes sooner compiles it first.
  void CompileKeymap();
  bool KeymapPending() const { return keymap_fd_ >= 0; }

  void SetCursorHidden(bool hidden);
  // A window that wants the pointer's image (a dialog) is up: from now on a shown cursor has one.
  void WantCursorImage();
  // The compositor's own move of `toplevel`, by the button pressed last.
  void MoveWindow(xdg_toplevel* toplevel);
  // `surface` is going: no event names it any more.
  void Forget(wl_surface* surface);

 private:
  friend struct SeatListeners;
  static void Capabilities(void* data, wl_seat*, uint32_t caps);
  void Keymap(uint32_t format, int fd, uint32_t size);
  void DropPendingKeymap();
  void Key(uint32_t key, bool pressed);
  void Modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  void PointerEnter(uint32_t serial, wl_surface* surface, double x, double y);
  void Button(uint32_t serial, uint32_t button, bool pressed);
  void ApplyCursor();
  void DropKeyboard();
  void DropPointer();
  int Shift() const;
  void Emit(SeatEvent e) { sink_(e); }

  wl_seat* seat_;
  wl_compositor* compositor_;
  wl_shm* shm_;
  Sink sink_;
  std::string failure_;

  wl_keyboard* keyboard_ = nullptr;
  wl_surface* key_focus_ = nullptr;
  std::vector<uint32_t> held_;  // down before the keyboard came to us
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int keymap_fd_ = -1;  // the keymap sent and not yet compiled, of keymap_size_ bytes
  uint32_t keymap_size_ = 0;
  uint32_t mods_[4] = {0, 0, 0, 0};  // the modifiers last told, kept for a keymap yet to come

  wl_pointer* pointer_ = nullptr;
  wl_surface* pointer_focus_ = nullptr;
  uint32_t enter_serial_ = 0;
  uint32_t button_serial_ = 0;
  double px_ = 0, py_ = 0;
  int buttons_ = 0;
  bool cursor_hidden_ = false;
  bool cursor_image_wanted_ = false;
  wl_cursor_theme* cursor_theme_ = nullptr;
  wl_surface* cursor_surface_ = nullptr;
};

}  // namespace fjv::platform::wayland
