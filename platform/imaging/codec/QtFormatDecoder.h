#pragma once
// WebP, TIFF, GIF (first frame) and BMP through QImageReader, once the header's claim has been
// checked against the file's bytes; the orientation the file records is applied here.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/ImageFormat.h"

#include <QByteArrayView>

namespace imaging::qtformat {

std::optional<ImageHeader> readHeader(ImageFormat format, QByteArrayView bytes);
// Upright RGB888 or Grayscale8, transparency flattened onto white. `bytes` must stay alive.
DecodedImage decode(ImageFormat format, QByteArrayView bytes);

// Any QImage as RGB888 or Grayscale8, transparent pixels composited onto white.
QImage flattenedForJpeg(QImage image);

} // namespace imaging::qtformat
