#pragma once
#include "pixels/Color.h"
#include "pixels/Rect.h"
#include "pixels/Surface.h"

namespace fjv::pixels {

// Draws a one-pixel outline just inside `r`, clipped to `clip`.
void DrawOutline(Surface& s, const Rect& r, Color c, const Rect& clip);

// The same outline dotted: every other pixel of it, counted from the surface's corner.
void DrawDottedOutline(Surface& s, const Rect& r, Color c, const Rect& clip);

}  // namespace fjv::pixels
