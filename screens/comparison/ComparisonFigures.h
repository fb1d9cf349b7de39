#pragma once
// The figures the comparison screens show for the two files of a photo: sizes and pixel sizes
// with their placeholders while a file's info is missing, the share of the original's size the
// compressed file keeps, and the saving.

#include "screens/comparison/ImageFileInfo.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ComparisonFigures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An ImageFileInfo from QML (a value or undefined).
    [[nodiscard]] static std::optional<ImageFileInfo> info(const QVariant &value);

    // The byte count in file style, or "—" while the info is missing.
    Q_INVOKABLE [[nodiscard]] static QString sizeText(const QVariant &info);
    // "4032×3024", or a single space while the info is missing (the line keeps its height).
    Q_INVOKABLE [[nodiscard]] static QString pixelText(const QVariant &info);
    // compressed / original capped at 1, or undefined unless both are known and the original
    // has a size.
    Q_INVOKABLE [[nodiscard]] static QVariant fraction(const QVariant &original, const QVariant &compressed);
    [[nodiscard]] static std::optional<double> fraction(std::optional<ImageFileInfo> original,
                                                        std::optional<ImageFileInfo> compressed);
    // "74% smaller" for a fraction of 0.26 (halves away from zero).
    Q_INVOKABLE [[nodiscard]] static QString smallerText(double fraction);
    // "3.1 MB saved".
    Q_INVOKABLE [[nodiscard]] static QString savedText(const QVariant &original, const QVariant &compressed);
    // "4032x3024": plain digits and the letter x.
    Q_INVOKABLE [[nodiscard]] static QString resolutionText(int width, int height);
    // The same after resizing by `percentage`, multiplied and truncated in single precision
    // exactly as the compression screen's label does, so the two never disagree.
    Q_INVOKABLE [[nodiscard]] static QString scaledResolutionText(float percentage, int width, int height);
    // A fraction 0…1 as a whole percentage in the current locale ("50%").
    Q_INVOKABLE [[nodiscard]] static QString percentText(double fraction);
};
