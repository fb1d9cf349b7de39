#pragma once
// What the illustrations compute from their loop time that is not layout: the easing curves
// (for QML) and the texts they show, in the current locale.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ShowcaseSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Showcase)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] static double clamp01(double v);
    Q_INVOKABLE [[nodiscard]] static double smoothstep(double p);
    Q_INVOKABLE [[nodiscard]] static double easeOutBack(double p);

    // A megabyte value with exactly one fraction digit: "4.8".
    Q_INVOKABLE [[nodiscard]] static QString megabytes(double value);
    // The change from `before` to `after` as a whole percent: 4.8 → 1.2 reads "-75%".
    Q_INVOKABLE [[nodiscard]] static QString change(double before, double after);
    // A fraction as a whole percent: 0.5 reads "50%".
    Q_INVOKABLE [[nodiscard]] static QString percent(double fraction);
    // The whole-pixel size of a 4032 × 3024 photo resized by `resolution`: "3024 × 2268".
    Q_INVOKABLE [[nodiscard]] static QString pixelSize(double resolution);
};
