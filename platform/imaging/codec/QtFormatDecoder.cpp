#include "platform/imaging/codec/QtFormatDecoder.h"

#include "platform/imaging/FormatClaims.h"
#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/pixels/Orientation.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

namespace imaging::qtformat {

namespace {

void limitAllocations()
{
    // Qt's limit is process-wide (in megabytes): set once, to the largest buffer our own
    // limits allow, as a second line behind the header checks.
    static const bool once = [] {
        QImageReader::setAllocationLimit(int(kMaxImageBytes / (1024 * 1024)) + 1);
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

std::optional<ImageHeader> readHeader(ImageFormat format, QByteArrayView bytes)
{
    // What the header says, as for JPEG: whether the pixels can be had is the decoder's answer.
    const FormatClaim claim = claimOf(format, bytes);
    if (claim.stored.isEmpty())
        return std::nullopt;
    return ImageHeader{displaySize(claim.stored, claim.orientation), claim.orientation, formatName(format)};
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
    QImage out(image.size(), QImage::Format_RGB888);
    if (argb.isNull() || out.isNull())
        return {};
    for (int y = 0; y < out.height(); ++y) {
        const auto *s = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uint8_t *d = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x, d += 3) {
            const int a = qAlpha(s[x]);
            const int white = 255 * (255 - a);
            d[0] = uint8_t((qRed(s[x]) * a + white + 127) / 255);
            d[1] = uint8_t((qGreen(s[x]) * a + white + 127) / 255);
            d[2] = uint8_t((qBlue(s[x]) * a + white + 127) / 255);
        }
    }
    return out;
}

DecodedImage decode(ImageFormat format, QByteArrayView bytes)
{
    DecodedImage result;
    const FormatClaim claim = claimOf(format, bytes);
    if (claim.refusal != DecodeFailure::None) {
        result.failure = claim.refusal;
        return result;
    }
    limitAllocations();
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes.data(), bytes.size()));
    if (!buffer.open(QIODevice::ReadOnly)) {
        result.failure = DecodeFailure::Unreadable;
        return result;
    }
    // Only the reader of the format the bytes announce: no other plug-in guesses at them.
    QImageReader reader(&buffer, formatName(format));
    reader.setAutoDetectImageFormat(false);
    // Qt knows no WebP orientation and reads TIFF's only sometimes: applied below, for all.
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    // sRGB is what a JPEG without a profile means anyway; only a real profile is worth carrying.
    const QColorSpace space = image.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb))
        result.iccProfile = space.iccProfile();
    result.fullSize = displaySize(image.size(), claim.orientation);
    const QImage flat = flattenedForJpeg(std::move(image));
    if (!flat.isNull())
        result.image = orientedImage(flat, claim.orientation);
    if (result.image.isNull())
        result.failure = DecodeFailure::TooLarge;
    return result;
}

} // namespace imaging::qtformat
