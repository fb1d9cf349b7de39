#pragma once
// The layout rules of the onboarding pages that can be checked without drawing: the demo
// comparer's shape and split, and the room the bulk-compression grid gets.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class OnboardingLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The split's range, for the comparer's adjustable value.
    Q_PROPERTY(double minSplit READ lowestSplit CONSTANT)
    Q_PROPERTY(double maxSplit READ highestSplit CONSTANT)

public:
    using QObject::QObject;

    // Width to height of the comparer for a photo of that pixel size: between 0.75 and 1.4,
    // so a panorama is cropped and a tall portrait is not a thin strip.
    Q_INVOKABLE [[nodiscard]] static double comparerAspect(double pixelWidth, double pixelHeight);
    // The widest the comparer may be for that (clamped) aspect.
    Q_INVOKABLE [[nodiscard]] static double comparerMaxWidth(double aspect);
    // The split as a fraction of the width, kept off the very edges so the handle stays.
    Q_INVOKABLE [[nodiscard]] static double clampSplit(double split);
    Q_INVOKABLE [[nodiscard]] static bool showsOriginalLabel(double split) { return split > 0.22; }
    Q_INVOKABLE [[nodiscard]] static bool showsCompressedLabel(double split) { return split < 0.78; }
    // How far the edge of a rounded rectangle `width` wide with corners of `radius` lies below
    // its top (and above its bottom) over the columns from `left` to `right`: the deepest of
    // them, so something drawn there over the full height stays inside the corners.
    Q_INVOKABLE [[nodiscard]] static double cornerInset(double left, double right, double width, double radius);
    // The bulk-compression grid's maximum width in an illustration region that high.
    Q_INVOKABLE [[nodiscard]] static double batchGridWidth(double regionHeight);

    static constexpr double minSplit = 0.03;
    static constexpr double maxSplit = 0.97;
    [[nodiscard]] static double lowestSplit() { return minSplit; }
    [[nodiscard]] static double highestSplit() { return maxSplit; }
};
