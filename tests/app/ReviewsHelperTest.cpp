/*
 * Checks when ReviewsHelper asks for a review, by counting the requests a fake prompt receives and
 * reading the stored action counter. Preferences outlive each Launch, so the counter and the
 * launch marker carry over to the next one. Asking needs a launch other than the first, at least
 * two counted actions, an active application and no earlier request in the same launch.
 */
#include "app/ReviewsHelper.h"
#include "platform/preferences/Preferences.h"
#include "support/FakeReviewPrompt.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

int counter()
{
    return Preferences::shared()->integerValue(Preferences::numberOfActionsKey);
}

// One process of the application: a fresh helper, as every launch starts with one.
struct Launch {
    FakeReviewPrompt prompt;
    ReviewsHelper helper{prompt};
    Launch() { helper.registerLaunch(); }
};

class ReviewsHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { TestEnvironment::clearPreferences(); }
};

TEST_F(ReviewsHelperTest, FirstLaunchCountsButNeverAsks)
{
    Launch first;
    EXPECT_TRUE(first.helper.isFirstLaunch());
    for (int i = 0; i < 5; ++i)
        first.helper.registerActions(1);
    EXPECT_EQ(counter(), 5);
    EXPECT_EQ(first.prompt.requests, 0);
}

TEST_F(ReviewsHelperTest, LaterLaunchAsksOnceThenOnlyCounts)
{
    { Launch first; for (int i = 0; i < 5; ++i) first.helper.registerActions(1); }

    Launch second;
    EXPECT_FALSE(second.helper.isFirstLaunch());
    // The first launch's five actions carry over, so this one makes six; the request then sets the
    // counter back to 0.
    second.helper.registerActions(1);
    EXPECT_EQ(second.prompt.requests, 1);
    EXPECT_EQ(counter(), 0);
    // The counter passes two again here, yet this launch has already had its request.
    for (int expected = 1; expected <= 3; ++expected) {
        second.helper.registerActions(1);
        EXPECT_EQ(counter(), expected);
    }
    EXPECT_EQ(second.prompt.requests, 1);
}

TEST_F(ReviewsHelperTest, LaunchWithEmptyCounterAsksOnSecondRun)
{
    { Launch first; }
    Launch second;
    second.helper.registerActions(1);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(second.prompt.requests, 0);
    second.helper.registerActions(1);
    EXPECT_EQ(second.prompt.requests, 1);
    EXPECT_EQ(counter(), 0);
}

TEST_F(ReviewsHelperTest, RegisteringLaunchTwiceChangesNothing)
{
    Launch first;
    first.helper.registerLaunch(); // the marker is true by now, yet this stays the first launch
    EXPECT_TRUE(first.helper.isFirstLaunch());
    EXPECT_TRUE(Preferences::shared()->boolValue(Preferences::hasLaunchedBeforeKey));
}

TEST_F(ReviewsHelperTest, InactiveApplicationKeepsCounterAndTriesAgain)
{
    { Launch first; first.helper.registerActions(1); }
    Launch second;
    second.prompt.active = false;
    // One stored action plus this one reaches two, but the inactive application holds the request
    // back and the counter is kept.
    second.helper.registerActions(1);
    EXPECT_EQ(second.prompt.requests, 0);
    EXPECT_EQ(counter(), 2);
    EXPECT_FALSE(second.helper.hasRequestedReviewThisLaunch());

    second.prompt.active = true;
    second.helper.registerActions(1);
    EXPECT_EQ(second.prompt.requests, 1);
    EXPECT_EQ(counter(), 0);
}

} // namespace
