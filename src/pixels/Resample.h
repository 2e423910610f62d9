#pragma once
// A picture drawn at another size, smoothly: every output pixel is the linear blend of the four
// source pixels nearest to its centre. Used where the show is drawn at a size that is no whole
// multiple of its own (a small preview, a screen it fills).
#include "pixels/Surface.h"

namespace fjv::pixels {

// The `w` pixels of row `y` of `from` from column `x` on, written to `out`, whether they are
// stored or read as the surface's fill.
void ReadRow(const Surface& from, int y, int x, int w, Color* out);

// Rows `top` to `top + rows` of `from` drawn at `size`, written to `out` (size.w words a row).
void ResampleRows(const Surface& from, Size size, int top, int rows, Color* out);

// The part `area` of `from` drawn at `size`, written to `out` (area.w words a row): the same
// pixels as that part of the whole picture drawn at `size`, so parts drawn apart meet seamlessly.
void ResampleArea(const Surface& from, Size size, const Rect& area, Color* out);
// The same, `stride` words a row of `out` (a part written in place into a larger picture).
void ResampleArea(const Surface& from, Size size, const Rect& area, Color* out, int stride);

// The part of a picture of `from` pixels drawn at `size` that a change of `changed` reaches,
// its neighbours' blends included.
Rect ResampledReach(Size from, Size size, const Rect& changed);

}  // namespace fjv::pixels
