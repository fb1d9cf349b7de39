/*
 * Pure calculations that keep the comparer and the grid within usable sizes.
 */
#include "screens/onboarding/OnboardingLayout.h"

#include <algorithm>

double OnboardingLayout::comparerAspect(double pixelWidth, double pixelHeight)
{
    const double a = pixelWidth / std::max(pixelHeight, 1.0);
    // Tested separately because clamp would let NaN through.
    if (!(a == a))   // NaN
        return 1;
    return std::clamp(a, 0.75, 1.4);
}

double OnboardingLayout::comparerMaxWidth(double aspect)
{
    // Both branches meet at 330 for 0.75; 1.4 gives 616.
    return aspect <= 0.75 ? 330 : aspect * 440;
}

double OnboardingLayout::clampSplit(double split)
{
    if (!(split == split))
        return 0.5;
    return std::clamp(split, minSplit, maxSplit);
}

double OnboardingLayout::batchGridWidth(double regionHeight)
{
    // 256 gives 200, 400 gives 300, under 56 gives 0.
    return std::max(std::min(regionHeight - 56, 300.0), 0.0);
}

#include "moc_OnboardingLayout.cpp"
