#pragma once
// One table from the symbol names the screens use ("checkmark", "xmark", …) to icons of the
// freedesktop theme, or, where the theme has no fitting icon, to a drawing of our own.

#include <QObject>
#include <QPainterPath>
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
    // The symbol drawn as a filled shape in a 24 × 24 box, for symbols the theme lacks; empty
    // for the others.
    [[nodiscard]] static QPainterPath drawing(const QString &symbol);
    [[nodiscard]] static QStringList drawnSymbols();
};
