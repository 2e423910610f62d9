#pragma once
// One run of the program on a backend, from its start to its end (see "How a run ends" in
// platform/runtime/Runtime.h).
#include <functional>

#include "platform/machine/Backend.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace fjv {

using Entry = std::function<void(platform::Runtime&)>;

// How a run ended: the exit status and, when the host stopped it by a termination signal, that
// signal (0 otherwise), which the machine's main() ends the process by.
struct RunOutcome {
  int status = platform::status::kOk;
  int signal = 0;
};

// Runs the program (its entry procedure, or `entry`) on `backend` to its end.
RunOutcome RunProgram(platform::Backend& backend, const platform::RuntimeOptions& options, platform::Trace& trace,
                      const Entry& entry = {});

}  // namespace fjv
