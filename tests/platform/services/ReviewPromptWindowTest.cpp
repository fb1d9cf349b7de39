#include "app/ReviewsHelper.h"
#include "platform/preferences/Preferences.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/services/ReviewPromptHold.h"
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
    for (int i = 0; i < 100 && QGuiApplication::applicationState() != Qt::ApplicationActive; ++i)
        QTest::qWait(10);
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);

    auto *prompt = DesktopReviewPrompt::shared();
    ReviewsHelper helper(*prompt);
    prepareSecondLaunch(helper);
    QSignalSpy requested(prompt, &DesktopReviewPrompt::reviewRequested);

    EXPECT_TRUE(prompt->hasActiveWindow());
    helper.registerActions(1);
    // The request is made (the counter starts again); the dialog follows once the window rests.
    EXPECT_EQ(Preferences::shared()->integerValue(Preferences::numberOfActionsKey), 0);
    EXPECT_TRUE(requested.wait(2000));
    EXPECT_EQ(requested.count(), 1);

    window.hide();
    EXPECT_FALSE(prompt->hasActiveWindow());
}

// A request made while screens move (the reveal, the confetti, a sliding cover) is shown only
// once the last of them has stopped, and a calm moment later; never twice.
TEST(ReviewPromptWindowTest, ARequestWaitsUntilNothingMoves)
{
    auto *prompt = DesktopReviewPrompt::shared();
    QSignalSpy shown(prompt, &DesktopReviewPrompt::reviewRequested);
    const int calm = DesktopReviewPrompt::calmDelayMs;

    auto reveal = std::make_unique<ReviewPromptHold>();
    ReviewPromptHold confetti;
    reveal->setActive(true);
    prompt->requestReview();
    EXPECT_TRUE(prompt->pending());
    confetti.setActive(true);    // the reveal ends into the confetti
    reveal->setActive(false);
    QTest::qWait(calm * 2);
    EXPECT_EQ(shown.count(), 0);

    confetti.setActive(false);
    QTest::qWait(calm / 3);
    EXPECT_EQ(shown.count(), 0);  // not in the frame the confetti left
    reveal->setActive(true);      // something moves again before the calm moment is over
    QTest::qWait(calm * 2);
    EXPECT_EQ(shown.count(), 0);

    reveal.reset();               // a screen that goes away while holding releases its hold
    EXPECT_TRUE(shown.wait(calm * 4));
    EXPECT_FALSE(prompt->pending());
    QTest::qWait(calm * 2);
    EXPECT_EQ(shown.count(), 1);

    // With nothing moving, a request is shown after the calm moment alone.
    prompt->requestReview();
    EXPECT_TRUE(shown.wait(calm * 4));
    EXPECT_EQ(shown.count(), 2);
}

} // namespace
