#pragma once
// Real JPEG files for the comparison tests, written with libjpeg by the tests themselves.

#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

struct PhotoFiles {
    QTemporaryDir dir;

    // A photo-like JPEG of this size; `padTo` appends bytes after the picture so the file has
    // exactly that size (decoders stop at the end-of-image marker).
    QUrl jpeg(const QString &name, QSize size, int quality = 92, qint64 padTo = 0, int orientation = 0) const
    {
        TestImages::JpegOptions options;
        options.quality = quality;
        options.orientation = orientation;
        QByteArray bytes = TestImages::jpeg(TestImages::ramp(size.width(), size.height()), options);
        if (padTo > bytes.size())
            bytes.append(QByteArray(padTo - bytes.size(), '\0'));
        const QString path = dir.filePath(name);
        TestImages::write(path, bytes);
        return QUrl::fromLocalFile(path);
    }
    QUrl text(const QString &name) const
    {
        const QString path = dir.filePath(name);
        TestImages::write(path, QByteArrayLiteral("this is not a picture\n"));
        return QUrl::fromLocalFile(path);
    }
    QUrl copyOf(const QString &source, const QString &name) const
    {
        const QString path = dir.filePath(name);
        QFile::copy(source, path);
        return QUrl::fromLocalFile(path);
    }
};
