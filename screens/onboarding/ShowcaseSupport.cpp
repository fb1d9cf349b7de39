#include "screens/onboarding/ShowcaseSupport.h"

#include "screens/onboarding/ShowcaseEasing.h"

#include <QLocale>
#include <cmath>

double ShowcaseSupport::clamp01(double v)
{
    return ShowcaseEasing::clamp01(v);
}

double ShowcaseSupport::smoothstep(double p)
{
    return ShowcaseEasing::smoothstep(p);
}

double ShowcaseSupport::easeOutBack(double p)
{
    return ShowcaseEasing::easeOutBack(p);
}

QString ShowcaseSupport::megabytes(double value)
{
    return QLocale().toString(value, 'f', 1);
}

QString ShowcaseSupport::change(double before, double after)
{
    // Zero, negative and NaN starting values give "0%" instead of a division by them.
    if (!(before > 0))
        return percent(0);
    // Growth comes out positive and without a plus sign: 2 to 3 gives "50%".
    return percent(-(1 - after / before));
}

QString ShowcaseSupport::percent(double fraction)
{
    const QLocale locale;
    // Halves round to even, as number formatters do: -62.5 % reads "-62%". A whole number,
    // so a tiny change never reads "-0%".
    const auto whole = static_cast<long long>(std::nearbyint(fraction * 100));
    return locale.toString(whole) + locale.percent();
}

QString ShowcaseSupport::pixelSize(double resolution)
{
    // The locale's digits, but no group separators: a pixel size reads "4032 × 3024".
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const auto width = static_cast<long long>(resolution * 4032);
    const auto height = static_cast<long long>(resolution * 3024);
    return locale.toString(width) + QStringLiteral(" × ") + locale.toString(height);
}

#include "moc_ShowcaseSupport.cpp"
