#pragma once
// The byte size and upright pixel size of an image file, read from its header only.

#include <QSizeF>
#include <QString>
#include <QUrl>
#include <optional>

#include <qcoro/qcorotask.h>

struct ImageFileInfo {
    qint64 bytes = 0;     // the file's size; 0 when it could not be read
    QSizeF pixelSize;     // in display orientation

    friend bool operator==(const ImageFileInfo &, const ImageFileInfo &) = default;

    // Off the GUI thread. None when the file is not an image whose size can be read.
    static QCoro::Task<std::optional<ImageFileInfo>> load(QUrl url);
    // The same on the calling thread.
    static std::optional<ImageFileInfo> loadNow(const QString &path);
};
