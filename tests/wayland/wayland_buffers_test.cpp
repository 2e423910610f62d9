// A surface's wl_shm buffers against a compositor of the test's own (libwayland-server's shm on a
// socket pair): a buffer the compositor holds is never handed out to be written, and one it
// released comes back with what it missed meanwhile.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <string>

#include "backends/wayland/WaylandBuffers.h"

namespace fjv::platform::wayland {
namespace {

class WaylandBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(wl_display_init_shm(server), 0);
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    peer = wl_client_create(server, fds[0]);
    client = wl_display_connect_to_fd(fds[1]);
    ASSERT_NE(client, nullptr);
    registry = wl_display_get_registry(client);
    static const wl_registry_listener listener{
        [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
          if (std::string(interface) == wl_shm_interface.name)
            static_cast<WaylandBuffersTest*>(data)->shm = static_cast<wl_shm*>(
                wl_registry_bind(r, name, &wl_shm_interface, 1));
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, this);
    Pump();
    ASSERT_NE(shm, nullptr);
  }
  void TearDown() override {
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (client) wl_display_disconnect(client);
    wl_display_destroy_clients(server);
    wl_display_destroy(server);
  }

  // Both sides handle what the other sent, a few times over.
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      wl_display_flush(client);
      wl_event_loop_dispatch(wl_display_get_event_loop(server), 0);
      wl_display_flush_clients(server);
      while (wl_display_prepare_read(client) != 0) wl_display_dispatch_pending(client);
      wl_display_read_events(client);
      wl_display_dispatch_pending(client);
    }
  }

  // The compositor is done with `b`, as after the next attach.
  void Release(const ShmBuffer* b) {
    Pump();  // the compositor has the buffer
    wl_resource* r = wl_client_get_object(peer, wl_proxy_get_id(reinterpret_cast<wl_proxy*>(b->buffer())));
    ASSERT_NE(r, nullptr);
    wl_buffer_send_release(r);
    Pump();
  }

  wl_display* server = wl_display_create();
  wl_client* peer = nullptr;
  wl_display* client = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
};

TEST_F(WaylandBuffersTest, ABufferTheCompositorHoldsIsNeverHandedOut) {
  BufferRing ring(shm);
  std::string error;
  const Point size{4, 3};
  ShmBuffer* shown = ring.Free(size, &error);
  ASSERT_NE(shown, nullptr) << error;
  shown->MarkBusy();
  ShmBuffer* next = ring.Free(size, &error);
  ASSERT_NE(next, nullptr) << error;
  EXPECT_NE(next, shown);
  next->MarkBusy();
  // Both with the compositor: the frame waits, and no third buffer is made.
  EXPECT_EQ(ring.Free(size, &error), nullptr);
  EXPECT_EQ(error, "");
  // Another size does not throw out a buffer the compositor still reads.
  EXPECT_EQ(ring.Free({5, 5}, &error), nullptr);
  Release(shown);
  EXPECT_EQ(ring.Free(size, &error), shown);
}

TEST_F(WaylandBuffersTest, AReleasedBufferComesBackWithWhatItMissed) {
  BufferRing ring(shm);
  std::string error;
  const Point size{8, 8};
  ShmBuffer* a = ring.Free(size, &error);
  ASSERT_NE(a, nullptr) << error;
  a->fresh = false;
  a->MarkBusy();
  ShmBuffer* b = ring.Free(size, &error);
  ASSERT_NE(b, nullptr) << error;
  b->fresh = false;
  // Two changes go into b while a is with the compositor.
  ring.Changed(b, {0, 0, 2, 2});
  ring.Changed(b, {6, 6, 2, 2});
  b->MarkBusy();
  EXPECT_TRUE(b->stale.empty());
  Release(a);
  ASSERT_EQ(ring.Free(size, &error), a);
  EXPECT_FALSE(a->fresh);
  Rect missed;
  for (const Rect& r : a->stale.rects()) missed = missed.empty() ? r : missed.united(r);
  EXPECT_TRUE(missed.contains(0, 0) && missed.contains(7, 7)) << "a missed both changes";
}

}  // namespace
}  // namespace fjv::platform::wayland
