/*
 * Stateless arithmetic that turns slider values and view sizes into label text, offsets and
 * padding.
 */
#include "screens/compression/CompressionLayout.h"

#include <algorithm>
#include <cmath>

QString CompressionLayout::bubbleText(double value, const QString &suffix)
{
    // In double, 0.29 × 100 truncates to 28; in float it rounds to 29.
    const float percent = float(value) * 100.0f;
    return QString::number(int(std::trunc(percent))) + suffix;
}

double CompressionLayout::bubbleOffset(double sliderWidth, double value, double bubbleWidth)
{
    const double offset = std::max(sliderWidth - 31, 0.0) * ((value - 0.01) / 0.99);
    // Width 331, bubble 45, value 1: 300 becomes 286.
    return std::clamp(offset, 0.0, std::max(sliderWidth - bubbleWidth, 0.0));
}

double CompressionLayout::settingsTopPadding(double areaHeight)
{
    return std::max(areaHeight / 2 - 118, 12.0);
}

#include "moc_CompressionLayout.cpp"
