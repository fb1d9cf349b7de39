#pragma once
// What a BMP, TIFF, WebP or GIF header claims (stored size, orientation, layout), read by hand
// before Qt's reader sees the file, and whether the file can hold what it claims.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/ImageFormat.h"

#include <QByteArrayView>
#include <QSize>

namespace imaging {

struct FormatClaim {
    QSize stored;            // as stored, before the orientation is applied
    int orientation = 1;     // EXIF-style, from a TIFF tag or a WebP EXIF chunk
    // Set when the file is not to be decoded: Damaged when its bytes cannot hold the pixels it
    // claims, TooLarge past the limits, Unsupported for a layout Qt's reader gets wrong.
    DecodeFailure refusal = DecodeFailure::None;
};

FormatClaim claimOf(ImageFormat format, QByteArrayView bytes);

} // namespace imaging
