/*
 * Walks the onboarding model through its pages and checks order, direction, progress and the end
 * of the flow. A Flow builds the model on a temporary photo folder whose library is either
 * undecided about access or already refused, which decides whether the access page is part of the
 * walk. Ordinary moves change the direction at once and the page only on a later event loop turn,
 * so tests call turnEventLoop before they read the new step; a back swipe and finishing take
 * effect without it.
 */
#include "screens/onboarding/OnboardingModel.h"

#include "platform/photolibrary/PhotoLibrary.h"
#include "support/PhotoFolder.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Step = OnboardingModel::Step;

// Lets the deferred page change (and anything else queued) happen.
void turnEventLoop()
{
    // The second pass picks up events that handlers posted during the first.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Member order matters: the library is built from the folder and the model from the library, and
// destruction runs the other way, so the model goes first. The finish callback holds this, so a
// Flow has to stay where it was built.
struct Flow
{
    PhotoFolder folder;
    std::shared_ptr<PhotoLibrary> library;
    int finishes = 0;
    std::unique_ptr<OnboardingModel> model;

    // An empty value means the user has not been asked yet, which brings in the access page; false
    // means the question is already settled.
    explicit Flow(std::optional<bool> allowed)
        : library(folder.library(allowed))
        , model(std::make_unique<OnboardingModel>(library, [this] { ++finishes; }))
    {
    }

    void advanceTo(Step target)
    {
        // Ten tries are more than the seven steps need, so a model that stops moving ends in a
        // failed assertion and not in an endless loop. The assertion returns only from this
        // helper; the calling test carries on.
        for (int i = 0; i < 10 && model->step() != target; ++i) {
            model->advance();
            turnEventLoop();
        }
        ASSERT_EQ(model->step(), target);
    }
};

struct ProgressCase {
    const char *name;
    std::optional<bool> allowed;
    bool asksForAccess;
    // welcome … demo, in sevenths or sixths
    std::array<double, 7> expected;
};

void PrintTo(const ProgressCase &c, std::ostream *os)
{
    *os << c.name;
}


class OnboardingProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(OnboardingProgressTest, BarIsNeverFull)
{
    const auto &c = GetParam();
    Flow flow(c.allowed);
    EXPECT_EQ(flow.model->asksForAccess(), c.asksForAccess);
    // Steps that are not shown are asked for too. The highest values are 6/7 with the access page
    // and 5/6 without it, so the bar stays short of full even on the demo.
    for (int raw = 0; raw < 7; ++raw)
        EXPECT_DOUBLE_EQ(flow.model->progress(Step(raw)), c.expected[raw]) << raw;
}

INSTANTIATE_TEST_SUITE_P(Cases, OnboardingProgressTest, ::testing::Values(
    ProgressCase{"AsksForAccess", std::nullopt, true, {0, 1 / 7., 2 / 7., 3 / 7., 4 / 7., 5 / 7., 6 / 7.}},
    // Without the access page, access counts for nothing and the demo takes the last place.
    ProgressCase{"AlreadyDecided", false, false, {0, 1 / 6., 2 / 6., 3 / 6., 4 / 6., 0, 5 / 6.}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnboardingModel, StepFromRawValue)
{
    EXPECT_EQ(OnboardingModel::stepFromRaw(0), Step::Welcome);
    EXPECT_EQ(OnboardingModel::stepFromRaw(6), Step::Demo);
    EXPECT_EQ(OnboardingModel::stepFromRaw(7), std::nullopt);
    EXPECT_EQ(OnboardingModel::stepFromRaw(-1), std::nullopt);
}

TEST(OnboardingModel, MoveTurnsDirectionFirstAndPageOnTheNextTurn)
{
    Flow flow(false);
    flow.advanceTo(Step::AnySize);
    QList<QString> order;
    // These connections call their lambdas directly during the emit, so the list records the true
    // order of the two signals.
    QObject::connect(flow.model.get(), &OnboardingModel::movesForwardChanged, [&] { order.append(QStringLiteral("direction")); });
    QObject::connect(flow.model.get(), &OnboardingModel::stepChanged, [&] { order.append(QStringLiteral("step")); });

    flow.model->goBack();
    EXPECT_FALSE(flow.model->movesForward());
    EXPECT_EQ(flow.model->step(), Step::AnySize);   // not yet
    turnEventLoop();
    EXPECT_EQ(flow.model->step(), Step::Batch);
    EXPECT_TRUE(flow.model->stepChangeAnimated());
    EXPECT_EQ(order, (QList<QString>{QStringLiteral("direction"), QStringLiteral("step")}));

    flow.model->advance();
    EXPECT_TRUE(flow.model->movesForward());
    turnEventLoop();
    EXPECT_EQ(flow.model->step(), Step::AnySize);
}

TEST(OnboardingModel, BackSwipeCommitsAtOnceAndStopsAtHighlights)
{
    Flow flow(false);
    flow.advanceTo(Step::Batch);
    flow.model->commitBackSwipe();
    EXPECT_EQ(flow.model->step(), Step::Highlights);   // no deferral
    EXPECT_FALSE(flow.model->movesForward());
    EXPECT_FALSE(flow.model->stepChangeAnimated());

    // The highlights page never leads back to the welcome page.
    EXPECT_FALSE(flow.model->canGoBack());
    EXPECT_EQ(flow.model->previousStep(), std::nullopt);
    // Neither way back may move the model here. The event loop still has to turn, because a wrong
    // goBack would show only after its deferred change.
    flow.model->goBack();
    flow.model->commitBackSwipe();
    turnEventLoop();
    EXPECT_EQ(flow.model->step(), Step::Highlights);
}

TEST(OnboardingModel, DeniedAccessFinishesAfterControlOnce)
{
    Flow flow(false);
    EXPECT_EQ(flow.model->visibleSteps(),
              (QList<Step>{Step::Welcome, Step::Highlights, Step::Batch, Step::AnySize, Step::Control}));
    EXPECT_FALSE(flow.model->hasScanTask());
    flow.advanceTo(Step::Control);
    QSignalSpy finished(flow.model.get(), &OnboardingModel::finished);

    // The first advance from the last page ends the flow; the second advance and the explicit
    // finish must not report it again.
    flow.model->advance();
    flow.model->advance();
    flow.model->finish();
    turnEventLoop();
    EXPECT_EQ(flow.finishes, 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(flow.model->isFinished());
}

TEST(OnboardingModel, AccessPageStaysWhileShownAndDecliningFinishes)
{
    Flow flow(std::nullopt);
    flow.advanceTo(Step::Access);
    EXPECT_EQ(flow.model->previousStep(), Step::Control);

    // What the access page does after the prompt was refused.
    flow.model->setAuthorization(int(AuthorizationStatus::Denied));
    flow.model->startDemoScanIfNeeded();
    EXPECT_FALSE(flow.model->hasScanTask());
    // The refusal settles the question, yet the access page stays in the list while it is the
    // current one, so the page in view does not vanish from the walk.
    EXPECT_TRUE(flow.model->visibleSteps().contains(Step::Access));
    // No event loop turn follows, so finishing from here has to reach the callback within the call
    // itself.
    flow.model->advance();
    EXPECT_EQ(flow.finishes, 1);
}

} // namespace
