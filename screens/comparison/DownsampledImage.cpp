#include "screens/comparison/DownsampledImage.h"

#include "platform/imaging/ImageDecoder.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

QImage downsampledImageNow(const QString &path, int maxPixelSize)
{
    if (maxPixelSize <= 0)
        return {};
    // DCT scaling (JPEG) does most of the reduction while decoding; the rest is resampled.
    QImage decoded = imaging::decodeFitting(path, maxPixelSize).image;
    // In the 32-bit form the scene graph uploads as it is: converted here, off the GUI and
    // render threads, and in place (the buffer grows) rather than into a second copy.
    if (decoded.isNull())
        return decoded;
    return std::move(decoded).convertToFormat(QImage::Format_RGB32);
}

QCoro::Task<QImage> downsampledImage(QUrl url, int maxPixelSize)
{
    if (!url.isLocalFile())
        co_return QImage();
    const QString path = url.toLocalFile();
    QFuture<QImage> work =
        QtConcurrent::run(QThreadPool::globalInstance(), [path, maxPixelSize] { return downsampledImageNow(path, maxPixelSize); });
    const QImage image = co_await work;
    co_return image;
}
