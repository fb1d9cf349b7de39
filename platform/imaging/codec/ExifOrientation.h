#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// The EXIF orientation (1…8) in an APP1 "Exif" payload; 1 when absent or unreadable.
int exifOrientation(const uint8_t *data, size_t size);
// The same for an EXIF block held outside JPEG (PNG eXIf, WebP EXIF): a bare TIFF structure,
// which some writers still open with the JPEG's "Exif\0\0".
int exifBlockOrientation(const uint8_t *data, size_t size);

} // namespace imaging
