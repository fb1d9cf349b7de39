#pragma once
// Contrast masking for the trellis: error in a busy part of the picture is harder to see than
// the same error in a flat one, so a block whose neighbourhood is busy counts its distortion
// for less. A block's activity is the least variance of its four 4 x 4 quarters (an edge across
// a flat area leaves a flat quarter, where its ringing would show), and a neighbourhood's the
// least of the block's, its left neighbour's and the one above's, so only blocks inside texture
// are weighed down.

#include <cstddef>   // jpeglib.h needs size_t and FILE declared before it
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

struct Masking {
    float strength = 0;     // exponent; 0 weighs every block alike
    float variance = 25;    // activity (sample levels squared) at which masking sets in
    float cap = 4;          // the most a block's distortion is divided by

    [[nodiscard]] bool enabled() const { return strength > 0; }
    // The distortion weight of a block whose neighbourhood has `activity`: 1 / min(cap,
    // ((activity + variance) / variance)^strength).
    [[nodiscard]] float weight(float activity) const;
};

// The activity of the 8 x 8 block at column x of eight sample rows.
float blockActivity(const JSAMPROW *rows, JDIMENSION x);

} // namespace imaging
