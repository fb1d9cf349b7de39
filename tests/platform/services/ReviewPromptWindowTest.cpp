/*
 * Checks that a finished action leads to a review request only while the application has an
 * active, visible window. ReviewsHelper keeps its count in the preferences and asks through the
 * shared DesktopReviewPrompt, whose signal the tests count.
 */
#include "app/ReviewsHelper.h"
#include "platform/preferences/Preferences.h"
#include "platform/services/ReviewPrompt.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A second launch with one finished run behind it: the next run may ask for a review.
void prepareSecondLaunch(ReviewsHelper &helper)
{
    // Clearing comes first, as it would wipe the two values; both are in place before the helper
    // registers the launch.
    TestEnvironment::clearPreferences();
    Preferences::shared()->setBool(Preferences::hasLaunchedBeforeKey, true);
    Preferences::shared()->setInteger(Preferences::numberOfActionsKey, 1);
    helper.registerLaunch();
}

TEST(ReviewPromptWindowTest, NoVisibleWindowMeansNoRequestAndTheCounterKeepsGrowing)
{
    auto *prompt = DesktopReviewPrompt::shared();
    ReviewsHelper helper(*prompt);
    prepareSecondLaunch(helper);
    QSignalSpy requested(prompt, &DesktopReviewPrompt::reviewRequested);

    EXPECT_FALSE(prompt->hasActiveWindow());
    helper.registerActions(1);
    EXPECT_EQ(requested.count(), 0);
    // 1 + 1 = 2: without a request the count is kept, not reset.
    EXPECT_EQ(Preferences::shared()->integerValue(Preferences::numberOfActionsKey), 2);
}

TEST(ReviewPromptWindowTest, ActiveVisibleWindowGetsTheDialogRequest)
{
    QWindow window;
    window.resize(200, 200);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Activation may come later than exposure, so wait up to 100 * 10 ms, about a second.
    for (int i = 0; i < 100 && QGuiApplication::applicationState() != Qt::ApplicationActive; ++i)
        QTest::qWait(10);
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);

    auto *prompt = DesktopReviewPrompt::shared();
    ReviewsHelper helper(*prompt);
    prepareSecondLaunch(helper);
    QSignalSpy requested(prompt, &DesktopReviewPrompt::reviewRequested);

    EXPECT_TRUE(prompt->hasActiveWindow());
    helper.registerActions(1);
    EXPECT_EQ(requested.count(), 1);
    // The same step from 1 to 2 now brings a request, and the count starts over.
    EXPECT_EQ(Preferences::shared()->integerValue(Preferences::numberOfActionsKey), 0);

    window.hide();
    EXPECT_FALSE(prompt->hasActiveWindow());
}

} // namespace
