#pragma once
// The onboarding's demo: one of the user's own photos next to its in-memory JPEG, both as
// previews of at most 1400 pixels on the long side, with the two encoded byte counts.

#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

struct CompressionDemo
{
    Q_GADGET
    QML_VALUE_TYPE(compressionDemo)
    Q_PROPERTY(QImage original MEMBER original CONSTANT)
    Q_PROPERTY(QImage compressed MEMBER compressed CONSTANT)
    Q_PROPERTY(qint64 originalBytes MEMBER originalBytes CONSTANT)
    Q_PROPERTY(qint64 compressedBytes MEMBER compressedBytes CONSTANT)

public:
    QImage original;
    QImage compressed;
    qint64 originalBytes = 0;
    qint64 compressedBytes = 0;
};
