#include "backends/sdl/SdlSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "backends/posix/SignalEnd.h"

namespace fjv::platform::sdl {
namespace {

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  // Quit from the keyboard (Ctrl+\) asks for a core file by default; for the show it is one
  // more way of being stopped.
  sigaddset(&set, SIGQUIT);
  return set;
}

// Shared with the watcher thread, which lives as long as the process.
std::atomic<bool> g_queue_open{false};
// The pipe the watcher writes a byte to after each event it pushed.
std::atomic<int> g_wake_read{-1};
std::atomic<int> g_wake_write{-1};

// How long the program has to take a signal's event from the queue. One still there after this
// sits where the queue is not read (a modal message box), and the watcher ends the process.
constexpr auto kTakeEvent = std::chrono::seconds(1);
constexpr auto kTakeEventPoll = std::chrono::milliseconds(5);

// How long the program's own way out may take once it is under way before the watcher ends the
// process: generous, as a sanitizer build's leak check alone takes seconds on a busy machine.
constexpr auto kLeave = std::chrono::seconds(10);

// Pushes the signal's event and waits until the program has taken it or its queue is closed
// (the program is leaving); false when neither happened in time.
bool Delivered(Uint32 event_type, int sig) {
  SDL_Event e{};
  e.type = event_type;
  e.user.code = sig;
  SDL_PushEvent(&e);
  if (const int fd = g_wake_write.load(); fd >= 0) (void)!::write(fd, "s", 1);
  const auto until = std::chrono::steady_clock::now() + kTakeEvent;
  while (g_queue_open && SDL_HasEvent(event_type)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(kTakeEventPoll);
  }
  return true;
}

[[noreturn]] void EndNow(int sig) {
  char msg[64];
  const int n = std::snprintf(msg, sizeof msg, "fjordvue: ended by signal %d\n", sig);
  if (n > 0 && ::write(STDERR_FILENO, msg, static_cast<std::size_t>(n)) < 0) {
    // Nothing more can be done about a closed stderr.
  }
  posix::RaiseDefault(sig);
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
      if (g_queue_open && !Delivered(event_type, sig)) EndNow(sig);
      // The program is on its way out, by its own path.
      std::this_thread::sleep_for(kLeave);
      EndNow(sig);
    }
  }).detach();
}

int SignalWakeFd() { return g_wake_read.load(); }

void StopSignalEvents() { g_queue_open = false; }

}  // namespace fjv::platform::sdl
