#include "backends/sdl/SdlSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace fjv::platform::sdl {
namespace {

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Shared with the watcher thread, which lives as long as the process.
std::atomic<bool> g_queue_open{false};
// The pipe the watcher writes a byte to after each event it pushed.
std::atomic<int> g_wake_read{-1};
std::atomic<int> g_wake_write{-1};

[[noreturn]] void EndNow(int sig) {
  char msg[64];
  const int n = std::snprintf(msg, sizeof msg, "fjordvue: ended by signal %d\n", sig);
  if (n > 0 && ::write(STDERR_FILENO, msg, static_cast<std::size_t>(n)) < 0) {
    // Nothing more can be done about a closed stderr.
  }
  ::_exit(0);
}

}  // namespace

void BlockTerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void UnblockTerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void WatchTerminationSignals(Uint32 event_type) {
  g_queue_open = true;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wake_read = ends[0];
    g_wake_write = ends[1];
  }
  std::thread([event_type] {
    const sigset_t set = TerminationSet();
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) continue;
      if (!g_queue_open) EndNow(sig);
      SDL_Event e{};
      e.type = event_type;
      e.user.code = sig;
      SDL_PushEvent(&e);
      if (const int fd = g_wake_write.load(); fd >= 0) (void)!::write(fd, "s", 1);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      EndNow(sig);
    }
  }).detach();
}

int SignalWakeFd() { return g_wake_read.load(); }

void StopSignalEvents() { g_queue_open = false; }

}  // namespace fjv::platform::sdl
