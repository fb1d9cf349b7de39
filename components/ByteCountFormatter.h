#pragma once
// Every byte count on screen, for QML: the one byte-count format (core/assets/ByteCount.h).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ByteCountFormatter : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ByteCount)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE [[nodiscard]] static QString file(qint64 bytes);
};
