#pragma once
// The measurements of the compression screen that depend on its size or on a slider's value,
// kept here so they can be checked without drawing.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CompressionLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The bubble over a percentage slider: the value × 100 truncated in single precision, as
    // the setting itself is stored, followed by the suffix ("80", "100%").
    Q_INVOKABLE [[nodiscard]] static QString bubbleText(double value, const QString &suffix);
    // Its horizontal offset, so it follows the thumb from 0.01 (left end) to 1.0 (right end),
    // never past the slider's right end (the wider bubble would stick out of the card there).
    Q_INVOKABLE [[nodiscard]] static double bubbleOffset(double sliderWidth, double value, double bubbleWidth);
    Q_INVOKABLE [[nodiscard]] static double bubbleWidth(const QString &suffix) { return suffix.isEmpty() ? 30 : 45; }
    // Room above the size block: less on short screens.
    Q_INVOKABLE [[nodiscard]] static double sizeBlockTopPadding(double screenHeight) { return screenHeight < 750 ? 10 : 30; }
    // The settings block sits about centred in its area when it fits, and scrolls otherwise.
    Q_INVOKABLE [[nodiscard]] static double settingsTopPadding(double areaHeight);
};
