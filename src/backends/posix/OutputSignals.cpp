/*
 * Sets both signals to SIG_IGN for the whole process; programs it starts by exec inherit that.
 */
#include "backends/posix/OutputSignals.h"

#include <signal.h>

namespace fjv::platform::posix {

void IgnoreOutputSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace fjv::platform::posix
