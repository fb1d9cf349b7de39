// Encoding a QImage: the pictures library's part of the JPEG encoder.

#include "platform/imaging/codec/JpegEncoder.h"

#include <QImage>
#include <algorithm>

namespace imaging {

// Converts nothing: an image in another format gives an empty result, as does a failed encode.
EncodedJpeg encodeImage(const QImage &image, const JpegSettings &settings)
{
    const bool grey = image.format() == QImage::Format_Grayscale8;
    if (!grey && image.format() != QImage::Format_RGB888)
        return {};
    JpegEncoder encoder;
    if (!encoder.start(image.size(), grey ? JpegEncoder::Input::Grey : JpegEncoder::Input::Rgb, settings))
        return {};
    JSAMPROW rows[64];
    // Passes up to 64 row pointers at a time, so 150 rows go in as 64, 64 and 22.
    for (int y = 0; y < image.height();) {
        const int n = std::min(64, image.height() - y);
        for (int i = 0; i < n; ++i)
            rows[i] = const_cast<JSAMPROW>(image.constScanLine(y + i));
        if (!encoder.writeRows(rows, n))
            return {};
        y += n;
    }
    if (!encoder.finish())
        return {};
    return encoder.take();
}

} // namespace imaging
