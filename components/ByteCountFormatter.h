#pragma once
// Every byte count on screen, in the style of a file browser (decimal units, one fraction
// digit: "532 bytes", "1.2 MB").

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
