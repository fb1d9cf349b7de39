#pragma once
// Display rows of a stored 8-bit plane, turned and mirrored by its orientation.

#include "platform/imaging/pixels/Orientation.h"
#include "platform/imaging/pixels/Plane.h"

namespace imaging {

// Fills out[0 … rows-1] with display rows y … y+rows-1 (rows past the last one repeat it), each
// `width` samples followed by copies of its last sample up to `paddedWidth`, as an encoder
// reads them. A quarter turn reads the plane across its rows: doing that a band of rows at a
// time in 16 x 16 tiles reads every cache line of the plane once instead of once per row.
void gatherTurnedRows(const Plane &src, const PlaneWalk &walk, int y, int rows, int width, int paddedWidth,
                      uint8_t *const *out);

} // namespace imaging
