#pragma once
// PNG, WebP, TIFF, GIF (first frame) and BMP through QImageReader, orientation applied.

#include "ImageDecoder.h"

#include <QByteArray>

namespace imaging::qtformat {

std::optional<ImageHeader> readHeader(const QString &path);
// Upright RGB888 or Grayscale8, transparency flattened onto white. `bytes` must stay alive.
DecodedImage decode(const QByteArray &bytes);

// Any QImage as RGB888 or Grayscale8, transparent pixels composited onto white.
QImage flattenedForJpeg(QImage image);

} // namespace imaging::qtformat
