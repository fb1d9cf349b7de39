#pragma once
// Where each scan of a JPEG file ends. A progressive file's scans are coded independently (each
// starts on a byte and from an empty EOB run), so one written by two compressors, each coding some
// of the scans, can be put back together segment by segment.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

// The offset just past each scan's coded data, in order, for a file as libjpeg writes it
// (without restart markers); empty when the file is not such a file.
std::vector<size_t> scanEnds(const uint8_t *data, size_t size);

} // namespace imaging
