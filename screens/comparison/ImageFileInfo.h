#pragma once
// The byte size and upright pixel size of an image file, read from its header only.

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include <qcoro/qcorotask.h>

struct ImageFileInfo {
    Q_GADGET
    QML_VALUE_TYPE(imageFileInfo)
    Q_PROPERTY(qint64 bytes MEMBER bytes CONSTANT)
    Q_PROPERTY(QSizeF pixelSize MEMBER pixelSize CONSTANT)

public:
    qint64 bytes = 0;     // the file's size; 0 when it could not be read
    QSizeF pixelSize;     // in display orientation

    friend bool operator==(const ImageFileInfo &, const ImageFileInfo &) = default;

    // Off the GUI thread. None when the file is not an image whose size can be read.
    static QCoro::Task<std::optional<ImageFileInfo>> load(QUrl url);
    // The same on the calling thread.
    static std::optional<ImageFileInfo> loadNow(const QString &path);
};
