#pragma once
// One table from the symbol names the screens use ("checkmark", "xmark", …) to icons of the
// freedesktop theme. A symbol without a fitting theme icon maps to nothing; Symbol.qml draws it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SymbolTable : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE [[nodiscard]] static QString themeName(const QString &symbol);
    [[nodiscard]] static QStringList symbols();
};
