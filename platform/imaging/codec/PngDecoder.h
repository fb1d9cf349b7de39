#pragma once
// PNG through libpng itself, so that every allocation it makes is capped and a header's claim is
// checked against the bytes before any pixel buffer exists; the eXIf orientation is applied.

#include "platform/imaging/ImageDecoder.h"

#include <QByteArrayView>

namespace imaging::png {

// Size in display orientation, from the chunks ahead of the pixels.
std::optional<ImageHeader> readHeader(QByteArrayView bytes);
// Upright RGB888 or Grayscale8, transparency flattened onto white. `bytes` must stay alive.
DecodedImage decode(QByteArrayView bytes);

} // namespace imaging::png
