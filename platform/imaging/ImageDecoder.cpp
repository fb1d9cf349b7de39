/*
 * Finds a picture's display size, orientation and format name from its header. The first 4096
 * bytes choose the format, and the matching reader does the rest: the JPEG decompressor, the HEIF
 * reader or the pixel codecs. One entry starts from a path and the other from bytes in memory, but
 * HEIF goes back to the path in both. An empty optional stands for an unknown format, a failed
 * read or absent codecs.
 */
#include "platform/imaging/ImageDecoder.h"

#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/PixelCodecs.h"
#include "platform/imaging/codec/HeifDecoder.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/pixels/Orientation.h"

#include <QFile>
#include <cmath>
#include <cstdio>

namespace imaging {

namespace {

QByteArray readHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

std::optional<ImageHeader> jpegHeader(const QString &path)
{
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f)
        return std::nullopt;
    std::optional<ImageHeader> header;
    {
        // The inner block ends the decompressor's life before the stream it reads from is closed.
        JpegDecompressor dec;
        if (dec.readHeader(f))
            header = ImageHeader{displaySize(dec.storedSize(), dec.orientation()), dec.orientation(), "jpeg"};
    }
    std::fclose(f);
    return header;
}

// The other formats' headers are read through pixel codecs, from the file mapped into memory: a
// TIFF's directory may be anywhere in it, and only the pages read are loaded.
std::optional<ImageHeader> mappedHeader(const QString &path, ImageFormat format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return std::nullopt;
    const uchar *data = file.map(0, file.size());
    if (!data)
        return std::nullopt;
    const PixelCodecs *codecs = pixelCodecs();
    if (!codecs)
        return std::nullopt;
    // The mapping ends with `file` on return, so the header handed back must not point into it.
    return codecs->readHeader(format, QByteArrayView(reinterpret_cast<const char *>(data), file.size()));
}

} // namespace

std::optional<ImageHeader> readHeader(QByteArrayView bytes, const QString &path)
{
    // fromRawData wraps the caller's bytes without copying them, so this view is only good while
    // they live.
    const ImageFormat format = sniffFormat(QByteArray::fromRawData(bytes.data(), qMin<qsizetype>(bytes.size(), 4096)));
    switch (format) {
    case ImageFormat::Unknown: return std::nullopt;
    case ImageFormat::Jpeg: {
        JpegDecompressor dec;
        if (!dec.readHeader(reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size())))
            return std::nullopt;
        return ImageHeader{displaySize(dec.storedSize(), dec.orientation()), dec.orientation(), "jpeg"};
    }
    case ImageFormat::Heif: return heif::readHeader(path);
    default: {
        const PixelCodecs *codecs = pixelCodecs();
        return codecs ? codecs->readHeader(format, bytes) : std::nullopt;
    }
    }
}

QSize fittingSize(QSize full, int maxPixelSize)
{
    const int longest = qMax(full.width(), full.height());
    // A cap of zero or less means no cap, and a smaller picture is never enlarged.
    if (maxPixelSize <= 0 || longest <= maxPixelSize)
        return full;
    const double k = double(maxPixelSize) / longest;
    // 4000 x 3000 capped at 1000 gives k = 0.25 and 1000 x 750. For 10000 x 3 the short side comes
    // to 0.3 and rounds to 0, so it is raised to 1.
    return QSize(qMax(1, int(std::lround(full.width() * k))), qMax(1, int(std::lround(full.height() * k))));
}

std::optional<ImageHeader> readHeader(const QString &path)
{
    const ImageFormat format = sniffFormat(readHead(path));
    switch (format) {
    case ImageFormat::Unknown: return std::nullopt;
    case ImageFormat::Jpeg: return jpegHeader(path);
    case ImageFormat::Heif: return heif::readHeader(path);
    default: return mappedHeader(path, format);
    }
}

} // namespace imaging
