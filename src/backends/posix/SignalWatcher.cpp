#include "backends/posix/SignalWatcher.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "backends/posix/SignalEnd.h"

namespace fjv::platform::posix {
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

// Where a signal goes. Before the backend's queue is open nothing could take its event (the
// program may be blocked on a server's handshake): the watcher ends the process at once.
enum class Queue { kNone, kOpen, kLeaving };
// Shared with the watcher thread, which lives as long as the process.
std::atomic<Queue> g_queue{Queue::kNone};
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

// The signal that came and the program has not taken yet, 0 when none.
std::atomic<int> g_pending{0};

// Notes the signal, wakes the program's wait and waits until the program has taken it or its
// queue is closed (the program is leaving); false when neither happened in time.
bool Delivered(const std::function<void()>& notify, int sig) {
  g_pending = sig;
  if (notify) notify();
  if (const int fd = g_wake_write.load(); fd >= 0) (void)!::write(fd, "s", 1);
  const auto until = std::chrono::steady_clock::now() + kTakeEvent;
  while (g_queue == Queue::kOpen && g_pending.load() != 0) {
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

void WatchTerminationSignals(std::function<void()> notify) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wake_read = ends[0];
    g_wake_write = ends[1];
  }
  std::thread([notify = std::move(notify)] {
    const sigset_t set = TerminationSet();
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) continue;
      if (g_queue == Queue::kNone) EndNow(sig);
      if (g_queue == Queue::kOpen && !Delivered(notify, sig)) EndNow(sig);
      // The program is on its way out, by its own path.
      std::this_thread::sleep_for(kLeave);
      EndNow(sig);
    }
  }).detach();
}

int SignalWakeFd() { return g_wake_read.load(); }

int TakeSignal() {
  // The watcher notes the signal before it writes its byte: with none noted, the pipe is empty.
  if (g_pending.load() == 0) return 0;
  if (const int fd = g_wake_read.load(); fd >= 0) {
    char bytes[16];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
  }
  return g_pending.exchange(0);
}

void OpenSignalEvents() { g_queue = Queue::kOpen; }

void StopSignalEvents() { g_queue = Queue::kLeaving; }

}  // namespace fjv::platform::posix
