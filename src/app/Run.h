#pragma once
// One run of the program on a backend, from its start to its end (see "How a run ends" in
// platform/Runtime.h).
#include <functional>

#include "platform/Backend.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"

namespace fjv {

using Entry = std::function<void(platform::Runtime&)>;

// Runs the program (its entry procedure, or `entry`) on `backend` to its end and returns the
// exit status.
int RunProgram(platform::Backend& backend, const platform::RuntimeOptions& options, platform::Trace& trace,
               const Entry& entry = {});

}  // namespace fjv
