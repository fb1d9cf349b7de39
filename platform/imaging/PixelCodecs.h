#pragma once
// The engine's work that needs a whole picture in a QImage, and so Qt Gui: headers of the formats
// read through pixels, and recompressing what does not go plane by plane. It lives in the
// pictures library. A program that links that library has it installed at start;
// `pelorin` does not link it and opens the pictures module, which holds it, the first time a
// photo needs it, so that compressing JPEGs never loads Qt Gui and the thirty-odd libraries it brings.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/Recompressor.h"

#include <QByteArrayView>
#include <string>

namespace imaging {

struct PixelCodecs {
    // PNG, WebP, TIFF, GIF and BMP: the header, from the file's bytes.
    std::optional<ImageHeader> (*readHeader)(ImageFormat format, QByteArrayView bytes);
    // Every format but JPEG, and JPEGs coded as CMYK, YCCK or RGB.
    RecompressResult (*recompress)(QByteArrayView source, double resize, JpegSettings settings);
};

// Changes whenever PixelCodecs or a type it passes changes: the module and the program that
// opens it must be built from the same sources.
constexpr int kPixelCodecsVersion = 1;
#define PELORIN_PICTURES_MODULE_ENTRY "pelorin_pictures_module"
using PicturesModuleEntry = const PixelCodecs *(*)(int version);

void installPixelCodecs(const PixelCodecs *codecs);

// The installed codecs, else the pictures module's, opened on the first call; null when neither
// is there.
const PixelCodecs *pixelCodecs();

} // namespace imaging
