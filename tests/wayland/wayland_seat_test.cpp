// The Wayland seat against a compositor of the test's own (libwayland-server on a socket pair):
// modifiers before any keymap, a keymap replaced, a keymap that does not compile, the keyboard
// taken away and given back, keys already held at enter.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>

#include <string>
#include <vector>

#include "backends/wayland/WaylandSeat.h"

namespace fjv::platform::wayland {
namespace {

using Kind = InputEvent::Kind;
constexpr uint32_t kKeyA = 30;  // evdev
// The bit as the wire carries it: Shift is the first of xkb's modifiers, so its mask is 1 << 0.
// The events that reach the tests carry kShiftMask instead.
constexpr uint32_t kShiftMod = 1;

// The compositor's side: a seat with a keyboard and a compositor that makes bare surfaces.
struct Compositor {
  wl_display* display = wl_display_create();
  // These three are null until the client binds the seat, asks for a keyboard or creates a
  // surface, so a test has to pump before it sends anything through them.
  wl_resource* seat = nullptr;
  wl_resource* keyboard = nullptr;
  wl_resource* surface = nullptr;
  uint32_t serial = 1;

  Compositor() {
    // The global keeps `this` as its data, so the Compositor must stay where it was built. The
    // lambda runs when the client's bind is dispatched, not here.
    wl_global_create(display, &wl_seat_interface, 5, this, [](wl_client* c, void* data, uint32_t version, uint32_t id) {
      auto* self = static_cast<Compositor*>(data);
      self->seat = wl_resource_create(c, &wl_seat_interface, static_cast<int>(version), id);
      // Static because libwayland keeps the pointer rather than a copy, and calls through it long
      // after the bind has returned.
      static const struct wl_seat_interface seat_impl {
        .get_pointer = [](wl_client*, wl_resource*, uint32_t) {},
        .get_keyboard =
            [](wl_client* c, wl_resource* r, uint32_t id) {
              auto* s = static_cast<Compositor*>(wl_resource_get_user_data(r));
              s->keyboard = wl_resource_create(c, &wl_keyboard_interface, wl_resource_get_version(r), id);
              static const struct wl_keyboard_interface keyboard_impl {
                .release = [](wl_client*, wl_resource* k) { wl_resource_destroy(k); },
              };
              wl_resource_set_implementation(s->keyboard, &keyboard_impl, s, [](wl_resource* k) {
                auto* s = static_cast<Compositor*>(wl_resource_get_user_data(k));
                // Runs however the keyboard goes, by the client's release or with the client
                // itself. A newer keyboard may have taken the field already, and that one must not
                // be cleared.
                if (s->keyboard == k) s->keyboard = nullptr;
              });
            },
        .get_touch = [](wl_client*, wl_resource*, uint32_t) {},
        .release = [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
      };
      wl_resource_set_implementation(self->seat, &seat_impl, self, nullptr);
    });
    wl_global_create(
        display, &wl_compositor_interface, 4, this, [](wl_client* c, void* data, uint32_t version, uint32_t id) {
          wl_resource* r = wl_resource_create(c, &wl_compositor_interface, static_cast<int>(version), id);
          static const struct wl_compositor_interface impl {
            .create_surface =
                [](wl_client* c, wl_resource* r, uint32_t id) {
                  auto* s = static_cast<Compositor*>(wl_resource_get_user_data(r));
                  // The surface has no requests of its own to serve; it is there for Enter to
                  // name.
                  s->surface = wl_resource_create(c, &wl_surface_interface, wl_resource_get_version(r), id);
                },
            .create_region = [](wl_client*, wl_resource*, uint32_t) {},
          };
          wl_resource_set_implementation(r, &impl, data, nullptr);
        });
  }
  ~Compositor() {
    // Clients go first, as wl_display_destroy does not remove them. This runs the keyboard's
    // destroy handler, which writes to this object while its fields are still alive.
    wl_display_destroy_clients(display);
    wl_display_destroy(display);
  }

  void Capabilities(uint32_t caps) { wl_seat_send_capabilities(seat, caps); }
  void Keymap(const std::string& text) {
    // The keymap travels as a file descriptor, and its size counts the closing zero, hence the + 1
    // in both places. Sending duplicates the descriptor, so this one can be closed at once, before
    // the client has read anything.
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    ASSERT_EQ(write(fd, text.c_str(), text.size() + 1), static_cast<ssize_t>(text.size() + 1));
    wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(text.size() + 1));
    close(fd);
  }
  void Enter(const std::vector<uint32_t>& held) {
    wl_array keys;
    wl_array_init(&keys);
    for (uint32_t k : held) *static_cast<uint32_t*>(wl_array_add(&keys, sizeof k)) = k;
    wl_keyboard_send_enter(keyboard, serial++, surface, &keys);
    wl_array_release(&keys);
  }
  // Only the held modifiers vary; latched, locked and the layout group stay 0.
  void Modifiers(uint32_t depressed) { wl_keyboard_send_modifiers(keyboard, serial++, depressed, 0, 0, 0); }
  void Key(uint32_t key, bool down) { wl_keyboard_send_key(keyboard, serial++, 0, key, down ? 1 : 0); }
};

// The US keymap as a compositor would hand it over.
std::string UsKeymap() {
  xkb_context* ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  xkb_keymap* map = xkb_keymap_new_from_names(ctx, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  char* text = map ? xkb_keymap_get_as_string(map, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  // An empty string stands for a keymap that could not be built. free takes the null text of that
  // case.
  std::string out = text ? text : "";
  free(text);
  if (map) xkb_keymap_unref(map);
  xkb_context_unref(ctx);
  return out;
}

class WaylandSeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    // Each side takes over one end of the socket pair, so the descriptors are not closed here.
    wl_client_create(server.display, fds[0]);
    client = wl_display_connect_to_fd(fds[1]);
    ASSERT_NE(client, nullptr);
    registry = wl_display_get_registry(client);
    static const wl_registry_listener listener{
        [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
          auto* t = static_cast<WaylandSeatTest*>(data);
          if (std::string(interface) == "wl_seat")
            t->seat_proxy = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 5));
          else if (std::string(interface) == "wl_compositor")
            t->compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, this);
    // One round brings the globals, and the listener binds them; the next takes those binds to the
    // server, which then has its seat resource.
    Pump();
    ASSERT_NE(seat_proxy, nullptr);
    surface = wl_compositor_create_surface(compositor);
    seat = std::make_unique<Seat>(seat_proxy, compositor, nullptr, [this](const SeatEvent& e) { events.push_back(e); });
    // Carries the surface's creation to the server, so that server.surface is set before a test
    // calls Enter.
    Pump();
  }
  void TearDown() override {
    // The seat goes before the proxies it was given, and those before the connection they live on.
    // The server outlasts them all, being a member with its own destructor.
    seat.reset();
    if (surface) wl_surface_destroy(surface);
    if (compositor) wl_compositor_destroy(compositor);
    if (registry) wl_registry_destroy(registry);
    if (client) wl_display_disconnect(client);
  }

  // Both sides handle what the other sent, a few times over.
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      wl_display_flush(client);
      // A timeout of 0 never waits. Both ends run on this thread, so a side that waited for the
      // other would wait for ever.
      wl_event_loop_dispatch(wl_display_get_event_loop(server.display), 0);
      wl_display_flush_clients(server.display);
      while (wl_display_prepare_read(client) != 0) wl_display_dispatch_pending(client);
      // The read was prepared only once the queue was empty, as libwayland demands; it takes what
      // has arrived and returns even if that is nothing.
      wl_display_read_events(client);
      wl_display_dispatch_pending(client);
    }
  }

  // The key events since the last look, as (kind, code, shift).
  std::vector<std::tuple<Kind, int, int>> Taken() {
    std::vector<std::tuple<Kind, int, int>> out;
    for (const SeatEvent& e : events) out.emplace_back(e.kind, e.code, e.shift);
    events.clear();
    return out;
  }

  // A keyboard with the US keymap, and the keys on our surface.
  void Ready() {
    server.Capabilities(WL_SEAT_CAPABILITY_KEYBOARD);
    // The keyboard resource exists only after the client has seen the capability and asked for it,
    // so the keymap and the enter have to wait for this pump.
    Pump();
    ASSERT_NE(server.keyboard, nullptr);
    server.Keymap(UsKeymap());
    server.Enter({});
    Pump();
  }

  Compositor server;
  wl_display* client = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat_proxy = nullptr;
  wl_compositor* compositor = nullptr;
  wl_surface* surface = nullptr;
  std::unique_ptr<Seat> seat;
  std::vector<SeatEvent> events;
};

using Keys = std::vector<std::tuple<Kind, int, int>>;

TEST_F(WaylandSeatTest, ModifiersBeforeTheKeymapHoldInIt) {
  server.Capabilities(WL_SEAT_CAPABILITY_KEYBOARD);
  Pump();
  // Sent before the keymap on purpose: the state has to be kept and applied once the keymap is
  // there, with no second modifiers event.
  server.Modifiers(kShiftMod);
  server.Key(kKeyA, true);  // no keymap yet: nothing to tell it by
  server.Keymap(UsKeymap());
  server.Enter({});
  server.Key(kKeyA, true);
  Pump();
  EXPECT_EQ(seat->failure(), "");
  // Only the second press shows. The key code is 'A' with or without Shift; the character is what
  // Shift changes.
  EXPECT_EQ(Taken(), (Keys{{Kind::KeyDown, 'A', kShiftMask}, {Kind::Char, 'A', kShiftMask}}));
}

TEST_F(WaylandSeatTest, AKeymapReplacedDuringTheShowServesAtOnce) {
  Ready();
  // No new enter follows: the focus gained in Ready must outlive the change of keymap.
  server.Keymap(UsKeymap());
  server.Key(kKeyA, true);
  server.Key(kKeyA, false);
  Pump();
  EXPECT_EQ(Taken(), (Keys{{Kind::KeyDown, 'A', 0}, {Kind::Char, 'a', 0}, {Kind::KeyUp, 'A', 0}}));
}

// The keymap is compiled once the backend is idle (CompileKeymap), or by the first key that
// comes sooner.
TEST_F(WaylandSeatTest, AKeymapThatDoesNotCompileIsAFailure) {
  server.Capabilities(WL_SEAT_CAPABILITY_KEYBOARD);
  Pump();
  server.Keymap("xkb_keymap { this is not a keymap");
  Pump();
  // Does what the idle backend would do; no key has come that could have compiled the keymap
  // sooner.
  seat->CompileKeymap();
  EXPECT_NE(seat->failure().find("keymap"), std::string::npos);
}

TEST_F(WaylandSeatTest, AKeyBeforeTheKeymapIsCompiledCompilesIt) {
  server.Capabilities(WL_SEAT_CAPABILITY_KEYBOARD);
  Pump();
  server.Keymap("xkb_keymap { this is not a keymap");
  server.Enter({});
  server.Key(kKeyA, true);
  Pump();
  EXPECT_NE(seat->failure().find("keymap"), std::string::npos);
  // The key that uncovered the bad keymap is itself lost. A good keymap sent afterwards serves
  // again, without another enter.
  EXPECT_EQ(Taken(), Keys{});
  server.Keymap(UsKeymap());
  server.Key(kKeyA, true);
  Pump();
  EXPECT_EQ(Taken(), (Keys{{Kind::KeyDown, 'A', 0}, {Kind::Char, 'a', 0}}));
}

TEST_F(WaylandSeatTest, TheKeyboardTakenAwayAndGivenBack) {
  Ready();
  // Withdrawing the capability makes the client release its keyboard, and the destroy handler then
  // clears server.keyboard.
  server.Capabilities(0);
  Pump();
  EXPECT_EQ(server.keyboard, nullptr);  // released
  server.Capabilities(WL_SEAT_CAPABILITY_KEYBOARD);
  Pump();
  ASSERT_NE(server.keyboard, nullptr);
  // The new keyboard is a fresh object, so it is given its keymap and focus again, as a compositor
  // does.
  server.Keymap(UsKeymap());
  server.Enter({});
  server.Key(kKeyA, true);
  Pump();
  EXPECT_EQ(Taken(), (Keys{{Kind::KeyDown, 'A', 0}, {Kind::Char, 'a', 0}}));
}

TEST_F(WaylandSeatTest, AKeyHeldAtEnterIsNoPressUntilLetGo) {
  server.Capabilities(WL_SEAT_CAPABILITY_KEYBOARD);
  Pump();
  server.Keymap(UsKeymap());
  server.Enter({kKeyA});
  server.Key(kKeyA, true);   // a repeat of the held key, as some compositors send
  server.Key(kKeyA, false);  // let go: from now on a key like any other
  Pump();
  // Neither the repeat nor the release is reported, so no KeyUp appears without its KeyDown.
  EXPECT_EQ(Taken(), Keys{});
  server.Key(kKeyA, true);
  Pump();
  EXPECT_EQ(Taken(), (Keys{{Kind::KeyDown, 'A', 0}, {Kind::Char, 'a', 0}}));
}

}  // namespace
}  // namespace fjv::platform::wayland
