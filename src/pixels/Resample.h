#pragma once
// A picture drawn at another size, smoothly: every output pixel is the linear blend of the four
// source pixels nearest to its centre. Used where the show is drawn at a size that is no whole
// multiple of its own (a small preview, a screen it fills).
#include "pixels/Surface.h"

namespace fjv::pixels {

// Rows `top` to `top + rows` of `from` drawn at `size`, written to `out` (size.x words a row).
void ResampleRows(const Surface& from, Point size, int top, int rows, Color* out);

}  // namespace fjv::pixels
