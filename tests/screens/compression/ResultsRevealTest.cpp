// The staged reveal over real runs of a compression model.

#include "support/CompressionModelFixture.h"
#include "screens/compression/ScreenHarness.h"

#include "screens/compression/ResultsReveal.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

// Up to 10 photos the pause is 0.14 s; above that it is 1.4 s divided by the count, so 20 photos
// give 0.07 s and a large selection takes no longer overall. A count of 0 must not reach the
// division.
TEST(ResultsRevealTest, PauseBetweenTilesShrinksWithTheSelection)
{
    struct Case { int count; double pause; };
    for (const Case c : {Case{0, 0.14}, Case{1, 0.14}, Case{10, 0.14}, Case{20, 0.07}, Case{100, 0.014}, Case{500, 0.0028}})
        EXPECT_DOUBLE_EQ(ResultsReveal::stepInterval(c.count), c.pause) << c.count;
}

class ResultsRevealRun : public ::testing::Test
{
protected:
    // The files are written before the library is opened and the model is built last, so the
    // assets it receives include them.
    void writePhotos(int shrinking, int unchanged)
    {
        for (int i = 0; i < shrinking; ++i)
            TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a%1.jpg").arg(i)));
        for (int i = 0; i < unchanged; ++i)
            TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("b%1.png").arg(i)));
        library.open();
        model = std::make_shared<CompressionModel>(library.library, library.assetsByName());
    }

    // Declared before the model, so the fixture releases the model first when it is torn down.
    TestPhotoLibrary library;
    std::shared_ptr<CompressionModel> model;
};

TEST_F(ResultsRevealRun, RevealsOneTileAtATimeAfterTheRunAndThenSettles)
{
    writePhotos(2, 1);
    ResultsReveal reveal;
    reveal.setModel(model.get());
    QList<int> steps;
    QList<qint64> times;
    QElapsedTimer clock;
    // Keeps each step with its time, so that both the order and the spacing can be checked
    // afterwards.
    QObject::connect(&reveal, &ResultsReveal::stepped, [&](int v) {
        steps.append(v);
        times.append(clock.elapsed());
    });
    QSignalSpy settled(&reveal, &ResultsReveal::settledChanged);
    model->compress();
    clock.start();
    reveal.setRunning(true);
    EXPECT_FALSE(reveal.settled());
    // Spins the event loop, which the reveal's timers need in order to fire.
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return reveal.settled(); }, 30000));
    EXPECT_EQ(steps, (QList<int>{1, 2, 3}));
    EXPECT_EQ(reveal.revealed(), 3);
    EXPECT_DOUBLE_EQ(reveal.fraction(), 1.0);
    // Three photos: at least 0.14 s between tiles (timers never fire early).
    EXPECT_GE(times[2] - times[1], 139);
    // One change from unsettled to settled, with no flicker between tiles.
    EXPECT_EQ(settled.count(), 1);
}

TEST_F(ResultsRevealRun, ReduceMotionShowsWhatIsKnownAtOnce)
{
    writePhotos(3, 1);
    // The run finishes before the screen shows.
    auto task = model->compress();
    // Runs the compression to its end, so the reveal meets a model whose outcomes are already
    // known.
    QCoro::waitFor(task);
    ResultsReveal reveal;
    reveal.setModel(model.get());
    reveal.setReduceMotion(true);
    QSignalSpy stepped(&reveal, &ResultsReveal::stepped);
    reveal.setRunning(true);
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return reveal.settled(); }, 1000));
    EXPECT_EQ(reveal.revealed(), 4);
    // The count goes to 4 without a single step being signalled, unlike the staged reveal.
    EXPECT_EQ(stepped.count(), 0);
}

TEST_F(ResultsRevealRun, NotSettledWhileTheRunGoesOnEvenWithEveryTileShown)
{
    writePhotos(1, 0);
    ResultsReveal reveal;
    reveal.setModel(model.get());
    reveal.setRunning(true);
    // No run yet: nothing to reveal, and zero outcomes of one photo is not settled.
    QTest::qWait(100);
    EXPECT_EQ(reveal.revealed(), 0);
    EXPECT_FALSE(reveal.settled());
    // The reveal is already running here, so it must notice a run that starts later.
    model->compress();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return reveal.settled(); }, 30000));
    EXPECT_EQ(reveal.revealed(), 1);
}

} // namespace
