#pragma once
// How busy a block's neighbourhood is, for the trellis: the least variance of the 4 x 4 quarters
// of the block, of its left neighbour and of the one above (only what comes before it in the
// picture, so every path that hands over the same rows measures the same). An edge across a flat
// area leaves a flat quarter, so a block next to one never counts as texture.

#include <cstddef>   // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

// The least variance (sample levels squared) of the four quarters of the 8 x 8 block at column x
// of eight sample rows.
float blockActivity(const JSAMPROW *rows, JDIMENSION x);

} // namespace imaging
