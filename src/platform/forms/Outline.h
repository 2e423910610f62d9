#pragma once
#include "platform/machine/Pixels.h"

namespace fjv::platform {

// Draws a one-pixel outline just inside `r`, clipped to `clip`.
void DrawOutline(Surface& s, const Rect& r, Color c, const Rect& clip);

}  // namespace fjv::platform
