// The back swipe: which first movements start one, where it is refused, and where a released
// page goes.

#include "screens/onboarding/BackSwipe.h"
#include "screens/onboarding/OnboardingModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// One first movement and the expected verdict: `tx` and `ty` are how far the pointer has moved,
// with positive `ty` pointing down, and `start` is where the drag began. `hasPrevious` stands for
// a page to go back to.
struct BeginCase {
    const char *name;
    double tx, ty;
    bool hasPrevious;
    QPointF start;
    bool begins;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BeginCase &c, std::ostream *os) { *os << c.name; }

// Covers x from 20 to 320 and y from 200 to 425, so a start at (100, 300) lies inside and one at
// (100, 450) lies 25 below it.
const QList<QRectF> comparer{QRectF(20, 200, 300, 225)};

class BackSwipeBeginTest : public ::testing::TestWithParam<BeginCase> {};

TEST_P(BackSwipeBeginTest, FirstMovementDecides)
{
    const auto &c = GetParam();
    EXPECT_EQ(BackSwipe::begins(c.tx, c.ty, c.start, c.hasPrevious, comparer), c.begins);
}

// The horizontal part must be more than 1.5 times the vertical one: 20 to 15 is 1.33 and fails, 16
// to 10 is 1.6 and passes, 15 to 10 is exactly 1.5 and fails. The sign of the vertical part makes
// no difference to the 16 to 10 case.
INSTANTIATE_TEST_SUITE_P(Cases, BackSwipeBeginTest, ::testing::Values(
    BeginCase{"rightwards", 12, 0, true, {10, 100}, true},
    BeginCase{"no page before (welcome, highlights)", 40, 0, false, {10, 100}, false},
    BeginCase{"leftwards", -30, 0, true, {10, 100}, false},
    BeginCase{"mostly down: 20 right, 15 down", 20, 15, true, {10, 100}, false},
    BeginCase{"just horizontal enough: 16 right, 10 up", 16, -10, true, {10, 100}, true},
    BeginCase{"exactly 1.5 times is not enough", 15, 10, true, {10, 100}, false},
    BeginCase{"inside the comparer", 40, 0, true, {100, 300}, false},
    BeginCase{"beside the comparer", 40, 0, true, {100, 450}, true}));

struct SettleCase {
    const char *name;
    double d, e;
    bool commit;
    double duration;
};

void PrintTo(const SettleCase &c, std::ostream *os) { *os << c.name; }

class BackSwipeSettleTest : public ::testing::TestWithParam<SettleCase> {};

// The width passed to `settle` is 400, so the halfway mark is 200. A distance of 240 commits and
// exactly 200 does not. The second number can overrule the distance both ways: 151 commits at only
// 80, and -81 cancels at 240.
TEST_P(BackSwipeSettleTest, ReleaseDecides)
{
    const auto &c = GetParam();
    const auto s = BackSwipe::settle(c.d, c.e, 400);
    EXPECT_EQ(s.commit, c.commit);
    EXPECT_DOUBLE_EQ(s.duration, c.duration);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackSwipeSettleTest, ::testing::Values(
    SettleCase{"60 % lifted slowly goes back", 240, 0, true, 0.25},
    SettleCase{"40 % lifted slowly springs back", 160, 0, false, 0.3},
    SettleCase{"a quick 20 % flick goes back", 80, 151, true, 0.25},
    SettleCase{"a flick of exactly 150 does not count as one", 80, 150, false, 0.3},
    SettleCase{"60 % then flicked back cancels", 240, -81, false, 0.3},
    SettleCase{"60 % slightly pulled back still goes", 240, -79, true, 0.25},
    SettleCase{"exactly half stays", 200, 0, false, 0.3}));

using Step = OnboardingModel::Step;

// Plays one committed swipe in the order the object expects: `change` while dragging, `end` on
// release, `setDistance` from the animation, then `finishSettle`.
TEST(BackSwipe, TracksCommitsAndReturnsToIdle)
{
    BackSwipe swipe;
    swipe.setPageWidth(400);
    swipe.setStep(Step::Control);
    // The spies are attached after the width and step are set, so what they count comes from the
    // swipe itself.
    QSignalSpy activeChanges(&swipe, &BackSwipe::activeChanged);
    QSignalSpy fractionChanges(&swipe, &BackSwipe::fractionChanged);
    // The empty list of rectangles means that no area of the page refuses the swipe.
    swipe.change(30, 2, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    EXPECT_EQ(swipe.phase(), BackSwipe::Tracking);
    EXPECT_EQ(swipe.from(), Step::Control);
    EXPECT_EQ(swipe.to(), Step::AnySize);
    swipe.change(260, 40, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    EXPECT_DOUBLE_EQ(swipe.distance(), 260);
    // What the pages bind to follows, with its change signals: a binding that reads these
    // while the swipe is idle must hear when one begins.
    EXPECT_TRUE(swipe.active());
    EXPECT_EQ(activeChanges.size(), 1);
    // 260 of the page width of 400 is 0.65.
    EXPECT_DOUBLE_EQ(swipe.fraction(), 0.65);
    EXPECT_GE(fractionChanges.size(), 2);

    // The return value is the duration of the settle, 0.25 for a committed swipe as in the table
    // above. 260 is past half of 400.
    EXPECT_DOUBLE_EQ(swipe.end(260, 260, Step::Control), 0.25);
    EXPECT_EQ(swipe.phase(), BackSwipe::Settling);
    EXPECT_DOUBLE_EQ(swipe.settleTarget(), 400);
    // Moves while settling change nothing.
    swipe.change(10, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    EXPECT_DOUBLE_EQ(swipe.distance(), 260);
    swipe.setDistance(400);   // the settle animation's end

    // The page changes while the pages still stand where the settle left them, so the
    // uncovered one becomes current in place; only then does the swipe end.
    int goesBack = 0;
    // The lambda runs inside `finishSettle`, so the page change happens while that call is still
    // on the stack. The swipe is already inactive when control returns to it, and it must still
    // signal only once and end idle at distance 0.
    QObject::connect(&swipe, &BackSwipe::goesBack, [&] {
        ++goesBack;
        EXPECT_EQ(swipe.phase(), BackSwipe::Settling);
        EXPECT_DOUBLE_EQ(swipe.fraction(), 1);
        swipe.setStep(Step::AnySize);   // what the model's page change does
        EXPECT_FALSE(swipe.active());
    });
    swipe.finishSettle();
    EXPECT_EQ(goesBack, 1);
    EXPECT_EQ(swipe.phase(), BackSwipe::Idle);
    EXPECT_DOUBLE_EQ(swipe.distance(), 0);
    EXPECT_DOUBLE_EQ(swipe.fraction(), 0);
}

TEST(BackSwipe, ASwipeThatSpringsBackDoesNotGoBack)
{
    BackSwipe swipe;
    swipe.setPageWidth(400);
    swipe.setStep(Step::Control);
    QSignalSpy goesBack(&swipe, &BackSwipe::goesBack);
    swipe.change(30, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    swipe.change(120, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    // 120 of 400 is 30 %, under half, so the page springs back in 0.3. The swipe stays active
    // until `finishSettle`, since the page still has to travel home.
    EXPECT_DOUBLE_EQ(swipe.end(120, 120, Step::Control), 0.3);
    EXPECT_TRUE(swipe.active());
    swipe.finishSettle();
    EXPECT_EQ(goesBack.size(), 0);
    EXPECT_FALSE(swipe.active());
}

TEST(BackSwipe, ARejectedDragStaysRejectedUntilItEnds)
{
    BackSwipe swipe;
    // 20 to 15 is under the 1.5 ratio, so this first movement settles the verdict for the whole
    // drag.
    swipe.change(20, 15, {10, 10}, Step::Batch, Step::Highlights, QList<QRectF>{});
    EXPECT_EQ(swipe.phase(), BackSwipe::Rejected);
    swipe.change(200, 15, {10, 10}, Step::Batch, Step::Highlights, QList<QRectF>{});   // turned horizontal
    EXPECT_EQ(swipe.phase(), BackSwipe::Rejected);
    EXPECT_DOUBLE_EQ(swipe.distance(), 0);
    // A duration of 0 tells the caller that there is nothing to animate; the phase goes straight
    // to idle without `finishSettle`.
    EXPECT_EQ(swipe.end(200, 200, Step::Batch), 0);
    EXPECT_EQ(swipe.phase(), BackSwipe::Idle);
}

TEST(BackSwipe, APageChangedByOtherMeansEndsTheSwipeWithoutSettling)
{
    BackSwipe swipe;
    swipe.setStep(Step::Control);
    swipe.change(30, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    EXPECT_TRUE(swipe.active());
    // `Access` is neither the page the swipe came from nor the one it was heading for, so the
    // swipe ends at once. The later release must then not start a settle, although 300 was
    // dragged.
    swipe.setStep(Step::Access);
    EXPECT_FALSE(swipe.active());
    EXPECT_EQ(swipe.end(300, 300, Step::Access), 0);
    EXPECT_EQ(swipe.phase(), BackSwipe::Idle);
}

TEST(BackSwipe, RightToLeftMirrorsTheDirection)
{
    BackSwipe swipe;
    swipe.setRightToLeft(true);
    swipe.setPageWidth(400);
    swipe.change(30, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    EXPECT_EQ(swipe.phase(), BackSwipe::Rejected);
    // The rejection lasts until the drag ends, so without this call the leftward drag below would
    // be refused too.
    swipe.end(30, 30, Step::Control);
    swipe.change(-30, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    EXPECT_EQ(swipe.phase(), BackSwipe::Tracking);
    swipe.change(-250, 0, {10, 10}, Step::Control, Step::AnySize, QList<QRectF>{});
    // The distance is positive in the mirrored direction as well: -250 gives 250, which is 62.5 %
    // of the width and commits.
    EXPECT_DOUBLE_EQ(swipe.distance(), 250);
    EXPECT_DOUBLE_EQ(swipe.end(-250, -250, Step::Control), 0.25);
    EXPECT_TRUE(swipe.commits());
}

} // namespace
