#pragma once
#include "pixels/Color.h"
#include "pixels/Rect.h"
#include "pixels/Surface.h"

namespace fjv::pixels {

// Draws the line from `from` to `to`, both end points included, with a square pen of `pen` x `pen`
// pixels (at least 1) whose top-left corner follows the line, clipped to `clip`. Returns the
// rectangle the pen sweeps, unclipped.
Rect DrawLine(Surface& s, Point from, Point to, int pen, Color c, const Rect& clip);

}  // namespace fjv::pixels
