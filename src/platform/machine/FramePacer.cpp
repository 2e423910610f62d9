#include "platform/machine/FramePacer.h"

#include <algorithm>

namespace fjv::platform {

// A frame's whole milliseconds, so that a change held back is never shown later than its frame.
FramePacer::FramePacer(int refresh_hz) : period_ms_(1000 / std::clamp(refresh_hz > 0 ? refresh_hz : 60, 1, 1000)) {}

}  // namespace fjv::platform
