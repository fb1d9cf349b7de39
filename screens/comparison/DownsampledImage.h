#pragma once
// A file decoded upright with its longer side capped, for showing photos without ever holding
// the full-resolution bitmap.

#include <QImage>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

// Off the GUI thread; a null image when the file cannot be decoded.
QCoro::Task<QImage> downsampledImage(QUrl url, int maxPixelSize);
// The same on the calling thread.
QImage downsampledImageNow(const QString &path, int maxPixelSize);
