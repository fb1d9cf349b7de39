#include "screens/comparison/DownsampledImage.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/pixels/Orientation.h"
#include "platform/photolibrary/GuiThread.h"
#include "screens/comparison/LargePageImage.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace {

// The 32-bit form the scene graph uploads as it is (no conversion on the render thread). Not
// the premultiplied one for opaque pictures: that would be drawn blended, at more cost.
constexpr QImage::Format screenFormat = QImage::Format_RGB32;

QImage fitted(QImage image, QSize fit)
{
    if (image.isNull() || image.size() == fit)
        return image;
    // What DCT scaling leaves is a reduction by less than half: Qt's area-averaging scale on
    // 32-bit pixels is both fast and clean at that ratio.
    return image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// JPEG, the common case: libjpeg reduces by the largest of its n/8 scales that still covers
// the cap while decoding (as `djpeg -scale` does) and writes the 32-bit pixels directly, so
// there is no full-size or 24-bit intermediate picture.
QImage jpegForScreen(QByteArrayView bytes, int maxPixelSize)
{
    imaging::JpegDecompressor decoder;
    if (!decoder.readHeader(reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size())))
        return {};
    const int orientation = decoder.orientation();
    const QSize fit = imaging::fittingSize(imaging::displaySize(decoder.storedSize(), orientation), maxPixelSize);
    const QSize scaled = decoder.scaleToCoverInEighths(imaging::swapsAxes(orientation) ? fit.transposed() : fit);
    QImage stored = largePageImage(scaled, screenFormat);
    if (!decoder.decodeImage(stored, imaging::JpegDecompressor::Pixels::Screen32))
        return {};
    return fitted(imaging::orientedImage(stored, orientation), fit);
}

} // namespace

QImage downsampledImageNow(const QString &path, int maxPixelSize)
{
    if (maxPixelSize <= 0)
        return {};
    {
        const imaging::SourceFile file = imaging::SourceFile::read(path);
        if (!file.ok())
            return {};
        const QByteArrayView bytes = file.bytes();
        if (imaging::sniffFormat(QByteArray::fromRawData(bytes.data(), qMin<qsizetype>(bytes.size(), 4096)))
            == imaging::ImageFormat::Jpeg)
            return jpegForScreen(bytes, maxPixelSize);
    }
    // The other formats: their decoders reduce what they can (HEIF thumbnails), the rest is
    // resampled; converted here, off the GUI and render threads, in place (the buffer grows)
    // rather than into a second copy.
    QImage decoded = imaging::decodeFitting(path, maxPixelSize).image;
    if (decoded.isNull())
        return decoded;
    const QImage::Format format = decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : screenFormat;
    return std::move(decoded).convertToFormat(format);
}

QCoro::Task<QImage> downsampledImage(QUrl url, int maxPixelSize)
{
    if (!url.isLocalFile())
        co_return QImage();
    const QString path = url.toLocalFile();
    QFuture<QImage> work =
        QtConcurrent::run(imaging::workThreads(), [path, maxPixelSize] { return downsampledImageNow(path, maxPixelSize); });
    const QImage image = co_await work;
    // Never inside the call that asked, even when the pool was quicker than this thread.
    auto later = laterOnGuiThread();
    co_await later;
    co_return image;
}
