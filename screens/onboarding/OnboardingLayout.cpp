/*
 * Pure functions of their arguments, with no state kept between calls.
 */
#include "screens/onboarding/OnboardingLayout.h"

#include <algorithm>
#include <cmath>

double OnboardingLayout::comparerAspect(double pixelWidth, double pixelHeight)
{
    const double a = pixelWidth / std::max(pixelHeight, 1.0);
    // std::clamp would let NaN through.
    if (!(a == a))   // NaN
        return 1;
    return std::clamp(a, 0.75, 1.4);
}

double OnboardingLayout::comparerMaxWidth(double aspect)
{
    // Both branches meet at 0.75 (0.75 * 440 = 330), so the width does not jump there.
    return aspect <= 0.75 ? 330 : aspect * 440;
}

double OnboardingLayout::clampSplit(double split)
{
    if (!(split == split))
        return 0.5;
    return std::clamp(split, minSplit, maxSplit);
}

double OnboardingLayout::cornerInset(double left, double right, double width, double radius)
{
    radius = std::clamp(radius, 0.0, width / 2);
    // The column nearest an edge is the deepest; the corner's circle gives its depth.
    const double fromEdge = std::max(std::min(left, width - right), 0.0);
    if (radius <= 0 || fromEdge >= radius)
        return 0;
    // With radius 10 and a column 2 from the edge, across is 8 and the depth is 10 - sqrt(100 -
    // 64) = 4.
    const double across = radius - fromEdge;
    return radius - std::sqrt(radius * radius - across * across);
}

double OnboardingLayout::batchGridWidth(double regionHeight)
{
    return std::max(std::min(regionHeight - 56, 300.0), 0.0);
}

#include "moc_OnboardingLayout.cpp"
