#include "backends/posix/SignalEnd.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace fjv::platform::posix {

bool EndsBySignal(int sig) { return sig == SIGTERM || sig == SIGINT || sig == SIGHUP; }

void EndBySignal(int sig) {
  if (!EndsBySignal(sig)) return;
  std::fflush(nullptr);
  RaiseDefault(sig);
}

void RaiseDefault(int sig) {
  if (!EndsBySignal(sig)) return;
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // The signal is blocked in every thread while the show runs (its watcher takes it with
  // sigwait); raise() sends it to the calling thread, which lets it through now.
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
}

}  // namespace fjv::platform::posix
