#pragma once
// The DC values of a row of blocks chosen by rate and distortion. A block's DC is coded as its
// difference from the block before it, so along a smooth gradient the nearest steps can make
// every difference a new size while one step off, within the step's own error, keeps them
// small. Each block may take the step below or above its value; a dynamic programme along the
// row (blocks in raster order, the order a scan of one component codes them) minimises
// (x - v)^2 in squared steps + lambda x the bits of the differences.

#include <cstddef>   // jpeglib.h needs size_t and FILE declared before it
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

struct DcCosts {
    // Bits of a difference of each size: its Huffman code and its extra bits.
    float bits[12] {};
    // From a DC Huffman table's code lengths (libjpeg's standard ones until the picture's own
    // are known), sizes the table lacks costing as much as the longest.
    static DcCosts fromTable(const JHUFF_TBL &table);
};

// Sets blocks[b][0] for b < count from raw[b] (the transform's DC, 8 x the step per step),
// following `previous` (the DC of the block before the row; updated to the row's last).
void chooseDcRow(const int *raw, JBLOCK *blocks, JDIMENSION count, int divisor, const DcCosts &costs, float lambda,
                 int &previous);

} // namespace imaging
