/*
 * Supplies the two functions of the PixelCodecs table, reading headers and recompressing through a
 * whole QImage. JPEGs are scaled in their stored orientation and turned last; other formats arrive
 * upright from decodeCovering and are just resampled. Both paths end in encodeImage and report
 * through the result helpers shared with the plane-based recompressor.
 */
#include "platform/imaging/PicturePixelCodecs.h"

#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/PngDecoder.h"
#include "platform/imaging/codec/QtFormatDecoder.h"
#include "platform/imaging/pixels/Orientation.h"

namespace imaging {

namespace {

std::optional<ImageHeader> readHeaderOf(ImageFormat format, QByteArrayView bytes)
{
    return format == ImageFormat::Png ? png::readHeader(bytes) : qtformat::readHeader(format, bytes);
}

// CMYK, YCCK and RGB-coded JPEGs: RGB pixels, resampled, turned upright, encoded.
RecompressResult recompressJpegPixels(QByteArrayView source, double resize, JpegSettings settings)
{
    JpegDecompressor dec;
    if (!dec.readHeader(reinterpret_cast<const uint8_t *>(source.data()), size_t(source.size())))
        return recompressFailure(dec.failure());
    const int orientation = dec.orientation();
    // Taken from the full size before any reduction is set, so the output size does not depend on
    // how the decoder scales.
    const QSize target = scaledSize(displaySize(dec.storedSize(), orientation), resize);
    if (target.isEmpty())
        return emptyTargetResult();
    const QSize stored = swapsAxes(orientation) ? target.transposed() : target;
    dec.scaleToCover(stored);
    QImage image;
    if (!dec.decodeImage(image))
        return recompressFailure(dec.failure());
    // Resampling comes before turning, hence the swapped size: an upright target of 600 x 800 is
    // resampled as 800 x 600 and then turned.
    image = orientedImage(resampled(image, stored), orientation);
    // The profile comes in through the settings, and is checked again now that the decoded image
    // shows whether the output is grey.
    settings.iccProfile = outputProfile(settings.iccProfile, image.format() == QImage::Format_Grayscale8);
    return recompressed(encodeImage(image, settings), target);
}

RecompressResult recompressPixels(QByteArrayView source, double resize, JpegSettings settings)
{
    if (sniffFormat(QByteArray::fromRawData(source.data(), qMin<qsizetype>(source.size(), 4096))) == ImageFormat::Jpeg)
        return recompressJpegPixels(source, resize, std::move(settings));
    // Other formats decode upright into pixels.
    DecodedImage decoded = decodeCovering(source, QSize());
    if (decoded.image.isNull())
        return recompressFailure(decoded.failure);
    const QSize target = scaledSize(decoded.image.size(), resize);
    if (target.isEmpty())
        return emptyTargetResult();
    QImage image = resampled(decoded.image, target);
    // Frees the full-size pixels before encoding, unless no resampling was needed and both images
    // share them.
    decoded.image = QImage();
    settings.iccProfile = outputProfile(decoded.iccProfile, image.format() == QImage::Format_Grayscale8);
    return recompressed(encodeImage(image, settings), target);
}

// The order must match the members of PixelCodecs.
constexpr PixelCodecs codecs{readHeaderOf, recompressPixels};

} // namespace

const PixelCodecs &picturePixelCodecs()
{
    return codecs;
}

} // namespace imaging
