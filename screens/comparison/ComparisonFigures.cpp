/*
 * Turns the file infos QML passes as QVariants into display text and ratios. The methods keep no
 * state; those that take a QVariant unpack it through info(), so a missing info becomes a
 * placeholder, an empty text or undefined.
 */
#include "screens/comparison/ComparisonFigures.h"

#include "components/ByteCountFormatter.h"
#include "components/Localization.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

std::optional<ImageFileInfo> ComparisonFigures::info(const QVariant &value)
{
    // The type must match exactly, with no conversion tried, so undefined and null from QML both
    // count as missing.
    if (value.metaType() == QMetaType::fromType<ImageFileInfo>())
        return value.value<ImageFileInfo>();
    return std::nullopt;
}

QString ComparisonFigures::sizeText(const QVariant &value)
{
    const auto known = info(value);
    return known ? ByteCountFormatter::file(known->bytes) : QStringLiteral("—");
}

QString ComparisonFigures::pixelText(const QVariant &value)
{
    const auto known = info(value);
    if (!known)
        return QStringLiteral(" ");
    // The casts make arg() print whole numbers without a fractional part.
    return QStringLiteral("%1×%2").arg(qint64(known->pixelSize.width())).arg(qint64(known->pixelSize.height()));
}

std::optional<double> ComparisonFigures::fraction(std::optional<ImageFileInfo> original,
                                                  std::optional<ImageFileInfo> compressed)
{
    if (!original || !compressed || original->bytes <= 0)
        return std::nullopt;
    // 250 of 1000 bytes gives 0.25. A compressed file that grew to 1200 would give 1.2 and is
    // capped at 1, which smallerText() shows as 0 percent instead of a negative figure.
    return std::min(double(compressed->bytes) / double(original->bytes), 1.0);
}

QVariant ComparisonFigures::fraction(const QVariant &original, const QVariant &compressed)
{
    const auto f = fraction(info(original), info(compressed));
    return f ? QVariant(*f) : QVariant();
}

QString ComparisonFigures::smallerText(double fraction)
{
    // A fraction of 0.375 leaves 62.5, which rounds to 63.
    const auto percent = qint64(std::round((1 - fraction) * 100));
    return Localization::format(tr("%d%% smaller"), {percent});
}

QString ComparisonFigures::savedText(const QVariant &original, const QVariant &compressed)
{
    const auto o = info(original);
    const auto c = info(compressed);
    if (!o || !c)
        return {};
    return Localization::format(tr("%@ saved"), {ByteCountFormatter::file(o->bytes - c->bytes)});
}

QString ComparisonFigures::resolutionText(int width, int height)
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

QString ComparisonFigures::scaledResolutionText(float percentage, int width, int height)
{
    // Half of 3025 pixels is 1512.5 and becomes 1512.
    const auto scaled = [percentage](int pixels) { return int(std::trunc(percentage * float(pixels))); };
    return resolutionText(scaled(width), scaled(height));
}

QString ComparisonFigures::percentText(double fraction)
{
    // Rounded first, so that halves go away from zero whatever the formatting does: 0.125 becomes
    // 12.5 and then 13. The locale supplies the digits and the percent sign.
    return QLocale().toString(std::round(fraction * 100), 'f', 0) + QLocale().percent();
}

#include "moc_ComparisonFigures.cpp"
