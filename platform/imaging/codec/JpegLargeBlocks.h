#pragma once
// libjpeg's large blocks served from huge-page mappings (see JpegLargeBlocks.cpp).

#include <cstddef>

namespace imaging {

// How many large blocks libjpeg has taken through this back end in this process.
size_t jpegLargeBlocksMapped();

} // namespace imaging
