/*
 * Runs the launch steps against preferences stored for each case and checks the onboarding flag
 * they leave. A missing flag is filled from the launch marker: a marker that is set means
 * onboarding counts as done, an absent one means it is still to be shown. A flag already stored
 * wins over the marker.
 */
#include "app/PelorinApp.h"
#include "app/ReviewsHelper.h"
#include "platform/preferences/Preferences.h"
#include "support/FakeReviewPrompt.h"
#include "support/TestEnvironment.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct LaunchCase {
    const char *name;
    std::optional<bool> launchedBefore;     // stored marker, absent when nullopt
    std::optional<bool> onboardingDone;     // stored flag, absent when nullopt
    bool showsOnboarding;
};

class LaunchStepsTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchStepsTest, MigrationReadsMarkerBeforeReviewsSetIt)
{
    const auto &c = GetParam();
    TestEnvironment::clearPreferences();
    QSettings settings;
    if (c.launchedBefore)
        settings.setValue(Preferences::hasLaunchedBeforeKey, *c.launchedBefore);
    if (c.onboardingDone)
        settings.setValue(Preferences::onboardingCompletedKey, *c.onboardingDone);
    // Writes the values out before the launch steps read the preferences.
    settings.sync();

    FakeReviewPrompt prompt;
    ReviewsHelper reviews(prompt);
    PelorinApp::runLaunchSteps(reviews);

    auto *prefs = Preferences::shared();
    EXPECT_TRUE(prefs->contains(Preferences::onboardingCompletedKey));
    EXPECT_EQ(prefs->onboardingCompleted(), !c.showsOnboarding);
    EXPECT_TRUE(prefs->boolValue(Preferences::hasLaunchedBeforeKey));
    EXPECT_EQ(reviews.isFirstLaunch(), !c.launchedBefore.value_or(false));

    // A relaunch never rewrites the flag.
    FakeReviewPrompt again;
    ReviewsHelper next(again);
    // By now the marker is true in each case. For FreshInstall the first run stored false, and
    // that must survive although the marker alone would now mean completed.
    PelorinApp::runLaunchSteps(next);
    EXPECT_EQ(prefs->onboardingCompleted(), !c.showsOnboarding);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchStepsTest, ::testing::Values(
    LaunchCase{"FreshInstall", std::nullopt, std::nullopt, true},
    LaunchCase{"UpgradeFromVersionWithoutOnboarding", true, std::nullopt, false},
    LaunchCase{"FinishedOnboarding", true, true, false},
    LaunchCase{"OnboardingUnfinishedStaysUnfinished", true, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
