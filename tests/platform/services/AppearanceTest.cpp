/*
 * Checks that an appearance override reaches the shared palette within the call, and which names
 * parse() accepts. Appearance and AppPalette are shared objects, so the first test sets light
 * itself before it records colours to compare with.
 */
#include "components/AppPalette.h"
#include "platform/services/Appearance.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(AppearanceTest, OverrideSwapsPaletteAtOnceAndAccentStays)
{
    auto *appearance = Appearance::shared();
    auto *palette = AppPalette::shared();
    appearance->setOverride(false);
    const QColor lightBackground = palette->appBackground();
    const QColor lightInk = palette->inkSecondary();
    const QColor accent = palette->accent();

    // Made after the switch to light, so it counts only the changes from here on.
    QSignalSpy changed(palette, &AppPalette::changed);
    appearance->setOverride(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(palette->dark());
    EXPECT_NE(palette->appBackground(), lightBackground);
    EXPECT_NE(palette->inkSecondary(), lightInk);
    EXPECT_EQ(palette->accent(), accent);

    // Dark: the background is the light ink, and ink turns white at the same opacity.
    EXPECT_EQ(palette->appBackground().rgb(), QColor::fromRgbF(0.047f, 0.039f, 0.043f).rgb());
    // rgb() leaves out the alpha, which is compared on its own below with room for rounding.
    EXPECT_EQ(palette->inkSecondary().rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(palette->inkSecondary().alphaF(), 0.58, 0.005);
    EXPECT_NEAR(lightInk.alphaF(), 0.58, 0.005);
    EXPECT_EQ(lightInk.rgb(), QColor::fromRgbF(0.047f, 0.039f, 0.043f).rgb());

    // Setting the same appearance again announces nothing.
    appearance->setOverride(true);
    EXPECT_EQ(changed.count(), 1);
    appearance->setOverride(false);
}

TEST(AppearanceTest, ParsesOnlyLightAndDark)
{
    // The result has three states: true for dark, false for light, and nullopt for anything else,
    // the empty string included.
    EXPECT_EQ(Appearance::parse(QStringLiteral("dark")), std::optional<bool>(true));
    EXPECT_EQ(Appearance::parse(QStringLiteral("Light")), std::optional<bool>(false));
    EXPECT_EQ(Appearance::parse(QStringLiteral("auto")), std::nullopt);
    EXPECT_EQ(Appearance::parse(QString()), std::nullopt);
}

} // namespace
