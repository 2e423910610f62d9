// The plain Wayland client tools/measure sets the show beside: one picture (raw RGB bytes,
// `convert picture.bmp rgb:file`) centred on black in one full-screen wl_shm buffer, on the
// compositor's first output, until a key is pressed. No toolkit, no keymap, nothing else.
//   wl_shm_picture WIDTH HEIGHT FILE
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// What the listeners share, handed to them as their data pointer. The registry fills the globals,
// the toplevel's configure the size, and the surface's configure then draws; width stays 0 until
// the compositor names a size.
struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wm = nullptr;
  wl_seat* seat = nullptr;
  wl_output* output = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* xsurface = nullptr;
  int width = 0, height = 0;
  bool done = false;
  int pw = 0, ph = 0;
  std::vector<unsigned char> picture;
};

void Show(Client& c) {
  const int stride = c.width * 4, bytes = stride * c.height;
  const int fd = memfd_create("picture", MFD_CLOEXEC);
  // A new memfd is empty; without the length set here, writing through the mapping would raise
  // SIGBUS.
  if (fd < 0 || ftruncate(fd, bytes) != 0) std::exit(1);
  auto* px = static_cast<uint32_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  for (int i = 0; i < c.width * c.height; ++i) px[i] = 0xFF000000u;
  // A 641 x 481 picture on 1024 x 768 starts at (191, 143), the odd pixel falling to the right and
  // bottom. A picture larger than the screen is centred too, and the bounds test in the loop crops
  // it.
  const int x0 = (c.width - c.pw) / 2, y0 = (c.height - c.ph) / 2;
  for (int y = 0; y < c.ph; ++y)
    for (int x = 0; x < c.pw; ++x) {
      // Rows follow one another without padding, three bytes a pixel: pixel (2, 1) of a 641-wide
      // picture begins at byte (641 + 2) * 3 = 1929.
      const unsigned char* p = c.picture.data() + (static_cast<std::size_t>(y) * c.pw + x) * 3;
      if (y0 + y >= 0 && y0 + y < c.height && x0 + x >= 0 && x0 + x < c.width)
        px[(y0 + y) * c.width + x0 + x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
    }
  wl_shm_pool* pool = wl_shm_create_pool(c.shm, fd, bytes);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, c.width, c.height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive on the server, and libwayland sends its own duplicate
  // of the descriptor, so both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_surface_attach(c.surface, buffer, 0, 0);
  // Damage in buffer pixels needs a version 4 surface, which is why kRegistry binds the compositor
  // at 4.
  wl_surface_damage_buffer(c.surface, 0, 0, c.width, c.height);
  wl_surface_commit(c.surface);
}

const xdg_wm_base_listener kPing{[](void*, xdg_wm_base* wm, uint32_t serial) { xdg_wm_base_pong(wm, serial); }};
// Ends a configure sequence: a size has come through kToplevel by now. The acknowledgement must
// precede the commit in Show that answers it.
const xdg_surface_listener kSurface{[](void* data, xdg_surface* s, uint32_t serial) {
  auto& c = *static_cast<Client*>(data);
  xdg_surface_ack_configure(s, serial);
  if (c.width > 0) Show(c);
}};
// A size of 0 leaves the choice to the client, so the last known one stays. The two null handlers
// belong to events newer than version 1 of xdg_wm_base, the version bound, so they are not sent.
const xdg_toplevel_listener kToplevel{[](void* data, xdg_toplevel*, int32_t w, int32_t h, wl_array*) {
                                        auto& c = *static_cast<Client*>(data);
                                        if (w > 0 && h > 0) c.width = w, c.height = h;
                                      },
                                      [](void*, xdg_toplevel*) {}, nullptr, nullptr};
// The keymap arrives as an open descriptor that is now the client's; unclosed, it would leak.
const wl_keyboard_listener kKeyboard{[](void*, wl_keyboard*, uint32_t, int fd, uint32_t) { close(fd); },
                                     [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
                                     [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
                                     [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t state) {
                                       if (state == WL_KEYBOARD_KEY_STATE_PRESSED)
                                         static_cast<Client*>(data)->done = true;
                                     },
                                     [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
                                     [](void*, wl_keyboard*, int32_t, int32_t) {}};
const wl_registry_listener kRegistry{
    [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
      auto& c = *static_cast<Client*>(data);
      if (!std::strcmp(interface, wl_compositor_interface.name))
        c.compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
      else if (!std::strcmp(interface, wl_shm_interface.name))
        c.shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
      else if (!std::strcmp(interface, xdg_wm_base_interface.name))
        c.wm = static_cast<xdg_wm_base*>(wl_registry_bind(r, name, &xdg_wm_base_interface, 1));
      else if (!std::strcmp(interface, wl_seat_interface.name) && !c.seat)
        c.seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
      else if (!std::strcmp(interface, wl_output_interface.name) && !c.output)
        c.output = static_cast<wl_output*>(wl_registry_bind(r, name, &wl_output_interface, 1));
    },
    [](void*, wl_registry*, uint32_t) {}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: wl_shm_picture WIDTH HEIGHT FILE\n");
    return 2;
  }
  Client c;
  c.pw = std::atoi(argv[1]);
  c.ph = std::atoi(argv[2]);
  std::ifstream in(argv[3], std::ios::binary);
  c.picture.assign(std::istreambuf_iterator<char>(in), {});
  // A file that cannot be opened leaves the picture empty and ends here too. 641 x 481 needs
  // 924963 bytes; any beyond that are ignored.
  if (static_cast<int>(c.picture.size()) < c.pw * c.ph * 3) return 2;
  wl_display* d = wl_display_connect(nullptr);
  if (!d) return 1;
  wl_registry_add_listener(wl_display_get_registry(d), &kRegistry, &c);
  // The server announces its globals before it answers the roundtrip, so the pointers can be
  // tested as soon as this returns.
  wl_display_roundtrip(d);
  if (!c.compositor || !c.shm || !c.wm) return 1;
  xdg_wm_base_add_listener(c.wm, &kPing, &c);
  if (c.seat) wl_keyboard_add_listener(wl_seat_get_keyboard(c.seat), &kKeyboard, &c);
  c.surface = wl_compositor_create_surface(c.compositor);
  c.xsurface = xdg_wm_base_get_xdg_surface(c.wm, c.surface);
  xdg_surface_add_listener(c.xsurface, &kSurface, &c);
  xdg_toplevel* top = xdg_surface_get_toplevel(c.xsurface);
  xdg_toplevel_add_listener(top, &kToplevel, &c);
  xdg_toplevel_set_fullscreen(top, c.output);
  // xdg-shell wants a first commit with no buffer attached; the compositor answers it with the
  // configure that leads to Show.
  wl_surface_commit(c.surface);
  // Dispatch sends what is queued, sleeps until events arrive and runs the listeners; a lost
  // connection returns -1 and ends the loop.
  while (!c.done && wl_display_dispatch(d) >= 0) {
  }
  wl_display_disconnect(d);
  return 0;
}
