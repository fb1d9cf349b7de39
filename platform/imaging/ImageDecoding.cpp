// Decoding into QImages: the pictures library's part of the decoder front (ImageDecoder.h).

#include "platform/imaging/ImageDecoder.h"

#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/codec/HeifDecoder.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/PngDecoder.h"
#include "platform/imaging/codec/QtFormatDecoder.h"
#include "platform/imaging/pixels/Orientation.h"
#include "platform/imaging/pixels/Plane.h"

namespace imaging {

namespace {

// Works in two coordinate systems: the caller's size and the result are upright, while the
// decompressor works on pixels as stored. The header must be read first, because the orientation
// and the reduction both depend on it. The reduction must be set before the pixels are decoded.
DecodedImage decodeJpeg(QByteArrayView bytes, QSize atLeast)
{
    DecodedImage result;
    JpegDecompressor dec;
    if (!dec.readHeader(reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size()))) {
        result.failure = dec.failure();
        return result;
    }
    const int orientation = dec.orientation();
    result.fullSize = displaySize(dec.storedSize(), orientation);
    result.iccProfile = dec.iccProfile();
    // With a quarter turn, an upright request for 600 x 800 becomes 800 x 600 in stored pixels.
    // Without the swap the decoder could stop at a size too small on one side. An invalid size
    // skips the reduction.
    if (atLeast.isValid())
        dec.scaleToCover(swapsAxes(orientation) ? atLeast.transposed() : atLeast);
    QImage stored;
    if (!dec.decodeImage(stored)) {
        result.failure = dec.failure();
        return result;
    }
    result.image = orientedImage(stored, orientation);
    return result;
}

} // namespace

// Empty or unrecognised bytes end as NotAnImage. JPEG and HEIF receive the requested size, while
// the other formats decode whole, so a caller must be ready for an image larger than it asked for.
DecodedImage decodeCovering(QByteArrayView bytes, QSize atLeast)
{
    const ImageFormat format = sniffFormat(QByteArray::fromRawData(bytes.data(), qMin<qsizetype>(bytes.size(), 4096)));
    switch (format) {
    case ImageFormat::Unknown: {
        DecodedImage r;
        r.failure = DecodeFailure::NotAnImage;
        return r;
    }
    case ImageFormat::Jpeg: return decodeJpeg(bytes, atLeast);
    case ImageFormat::Heif: return heif::decode(bytes, atLeast);
    case ImageFormat::Png: return png::decode(bytes);
    default: return qtformat::decode(format, bytes);
    }
}

DecodedImage decodeCovering(const QString &path, QSize atLeast)
{
    const SourceFile file = SourceFile::read(path);
    if (!file.ok()) {
        DecodedImage r;
        r.failure = file.failure;
        return r;
    }
    // No decoder keeps pointers into the source bytes, so the buffer may go back now.
    return decodeCovering(file.bytes(), atLeast);
}

DecodedImage decode(const QString &path)
{
    const SourceFile file = SourceFile::read(path);
    if (!file.ok()) {
        DecodedImage r;
        r.failure = file.failure;
        return r;
    }
    return decodeCovering(file.bytes(), QSize());
}

DecodedImage decodeFitting(const QString &path, int maxPixelSize)
{
    // A failed header read is not an error here: the picture is then decoded whole and shrunk
    // afterwards, and the real failure comes from the read or the decode.
    const std::optional<ImageHeader> header = readHeader(path);
    QSize atLeast;
    if (header && maxPixelSize > 0)
        atLeast = fittingSize(header->size, maxPixelSize);
    const SourceFile file = SourceFile::read(path);
    if (!file.ok()) {
        DecodedImage r;
        r.failure = file.failure;
        return r;
    }
    DecodedImage r = decodeCovering(file.bytes(), atLeast.isValid() ? atLeast : QSize());
    if (r.image.isNull())
        return r;
    // Measured from the whole picture, not from the reduced one, so rounding during decoding
    // cannot shift the result: 4000 x 3000 limited to 1000 gives 1000 x 750 whatever size the
    // decoder delivered.
    const QSize fit = fittingSize(r.fullSize.isValid() ? r.fullSize : r.image.size(), maxPixelSize);
    if (r.image.size() != fit)
        r.image = resampled(r.image, fit);
    return r;
}

QImage resampled(const QImage &image, QSize size)
{
    if (image.size() == size || size.isEmpty())
        return image;
    const int channels = image.format() == QImage::Format_Grayscale8 ? 1 : 3;
    // Other formats are converted and start again, so the code below handles just one or three
    // bytes a pixel.
    if (channels == 3 && image.format() != QImage::Format_RGB888)
        return resampled(image.convertToFormat(QImage::Format_RGB888), size);
    QImage out(size, image.format());
    if (out.isNull())
        return {};
    Plane src;
    // constBits() does not detach a shared QImage, whereas bits() would copy all its pixels.
    src.data = const_cast<uint8_t *>(image.constBits());
    src.width = image.width();
    src.height = image.height();
    src.channels = channels;
    // QImage pads rows to four bytes: 101 RGB pixels take 303 bytes but the next row starts at
    // 304.
    src.stride = image.bytesPerLine();
    Plane dst;
    dst.data = out.bits();
    dst.width = size.width();
    dst.height = size.height();
    dst.channels = channels;
    dst.stride = out.bytesPerLine();
    // Exact halving (the common 50 %) is a 2 x 2 average: as good as the filter there, and cheap.
    if (size.width() == (image.width() + 1) / 2 && size.height() == (image.height() + 1) / 2)
        halve(src, dst);
    else
        resample(src, dst);
    return out;
}

} // namespace imaging
