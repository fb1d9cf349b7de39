/*
 * Reads headers and pixels through QImageReader and brings the pixels into the two layouts the
 * JPEG side takes, RGB888 and Grayscale8. Decoding checks the claimed size before reading, lets Qt
 * apply the orientation, keeps a colour profile that is not sRGB, and flattens last. Header
 * reading has to work out the upright size itself, from the transformation Qt reports.
 */
#include "QtFormatDecoder.h"

#include "ImageLimits.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

namespace imaging::qtformat {

namespace {

// Qt's transformations are bit flags, and the 90-degree bit is also set in the 270-degree turn and
// in both mirrored quarter turns, so one test covers all four.
bool swapsForTransform(QImageIOHandler::Transformations t)
{
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}

int orientationFor(QImageIOHandler::Transformations t)
{
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

} // namespace

std::optional<ImageHeader> readHeader(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return std::nullopt;
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    const auto transform = reader.transformation();
    ImageHeader header;
    // QImageReader::size() is the stored size even with auto-transform on, so 4000 x 3000 with a
    // quarter turn must be swapped to 3000 x 4000 here.
    header.size = swapsForTransform(transform) ? size.transposed() : size;
    header.orientation = orientationFor(transform);
    header.format = reader.format();
    return header;
}

QImage flattenedForJpeg(QImage image)
{
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB888)
        return image;
    if (!image.hasAlphaChannel()) {
        // Converting an rvalue lets Qt narrow RGB32 to RGB888 in place instead of copying.
        if (image.format() == QImage::Format_Grayscale16)
            return std::move(image).convertToFormat(QImage::Format_Grayscale8);
        return std::move(image).convertToFormat(QImage::Format_RGB888);
    }
    // Composited by hand: QPainter is not available to the window-less command line.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Holds the composited result; a failed allocation of either image gives a null image, which
    // decode() reports as TooLarge.
    QImage out(image.size(), QImage::Format_RGB888);
    if (argb.isNull() || out.isNull())
        return {};
    for (int y = 0; y < out.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uint8_t *d = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, d += 3) {
            const int a = qAlpha(s[x]);
            // ARGB32 is not premultiplied, so colour is weighted by alpha and white by the
            // remainder. Adding 127 rounds the division: black at alpha 128 gives (0 + 32385 +
            // 127) / 255 = 127, alpha 0 gives 255, and alpha 255 leaves the colour unchanged.
            const int white = 255 * (255 - a);
            d[0] = uint8_t((qRed(s[x]) * a + white + 127) / 255);
            d[1] = uint8_t((qGreen(s[x]) * a + white + 127) / 255);
            d[2] = uint8_t((qBlue(s[x]) * a + white + 127) / 255);
        }
    }
    return out;
}

DecodedImage decode(const QByteArray &bytes)
{
    DecodedImage result;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        result.failure = DecodeFailure::Unreadable;
        return result;
    }
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        result.failure = DecodeFailure::NotAnImage;
        return result;
    }
    // Some formats cannot tell their size before reading; the allocation limit set below, which
    // comes to 1526 MB, then bounds the decode.
    const QSize stored = reader.size();
    if (stored.isValid() && exceedsLimits(stored)) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    // Qt refuses allocations above its limit (in megabytes); ours is the pixel cap.
    reader.setAllocationLimit(int(kMaxPixels * 8 / (1024 * 1024)) + 1);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    // sRGB is what a JPEG without a profile means anyway; only a real profile is worth carrying.
    const QColorSpace space = image.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb))
        result.iccProfile = space.iccProfile();
    // Must be taken before the image is moved away; the transformation has been applied by now, so
    // the size is upright.
    result.fullSize = image.size();
    result.image = flattenedForJpeg(std::move(image));
    if (result.image.isNull())
        result.failure = DecodeFailure::TooLarge;
    return result;
}

} // namespace imaging::qtformat
