#include "DownsampledImage.h"

#include "platform/imaging/ImageDecoder.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

QImage downsampledImageNow(const QString &path, int maxPixelSize)
{
    if (maxPixelSize <= 0)
        return {};
    // DCT scaling (JPEG) does most of the reduction while decoding; the rest is resampled.
    return imaging::decodeFitting(path, maxPixelSize).image;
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
