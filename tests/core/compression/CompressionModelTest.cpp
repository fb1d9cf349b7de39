/*
 * Runs the compression model over image files written to disk and checks what it records,
 * publishes and leaves behind. A typical test writes photos into the fixture's library, opens it,
 * lists the assets by name and builds a model from them, then waits for compress() and compares
 * the outcomes, results and totals with the files. Name order fixes the positions: a file's place
 * in the listing is the index of its outcome and the number in its output file's name. Some tests
 * stop part way, holding the event loop or a source file, to see what the run does meanwhile.
 */
#include "support/CompressionModelFixture.h"

#include "core/assets/PHPhotoAsset.h"
#include "core/compression/CompressionModel.h"
#include "core/compression/OutputLocation.h"
#include "platform/imaging/pixels/BufferPool.h"
#include "platform/preferences/Preferences.h"
#include "support/TestEnvironment.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// The tests read this before and after a run and compare the difference, so the value left by
// earlier tests does not matter.
int reviewActions()
{
    return finishedRuns();
}

class CompressionModelTest : public ::testing::Test
{
protected:
    // Preferences outlive a single model, so they are cleared before each test to keep one test's
    // settings out of the next.
    void SetUp() override { TestEnvironment::clearPreferences(); }

    // Ten noisy photos p00 … p09; the one at `cloudPosition` only in cloud storage.
    void makeTenPhotos(int cloudPosition)
    {
        for (int i = 0; i < 10; ++i) {
            // Padded to two digits, the names sort by index: p03.jpg stands at position 3 of
            // assetsByName(), so `cloudPosition` is also the position of that photo's outcome.
            const QString name = QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            const QString folder = i == cloudPosition ? library.cloudPath() : library.rootPath();
            TestPhotoLibrary::writeLargeJpeg(folder + QLatin1Char('/') + name);
        }
    }

    TestPhotoLibrary library;
};

TEST_F(CompressionModelTest, TenPhotosWithOneOnlyInTheCloud)
{
    makeTenPhotos(3);
    auto lib = library.open();
    const auto assets = library.assetsByName();
    ASSERT_EQ(assets.size(), 10);
    CompressionModel model(lib, assets, countingHooks());
    EXPECT_FALSE(model.progress().has_value());
    EXPECT_FALSE(model.showsResults());

    // Progress as each change published it; -1 stands for "absent".
    std::vector<double> progressSeen;
    // Progress is read inside the handler, so the test also demands that the new value is already
    // in place when the signal goes out.
    QObject::connect(&model, &CompressionModel::progressChanged, &model,
                     [&] { progressSeen.push_back(model.progress().value_or(-1.0)); });
    const int actionsBefore = reviewActions();

    // waitFor() turns a nested event loop until the task ends, which lets work queued for this
    // thread be delivered during the run.
    QCoro::waitFor(model.compress());

    // An ASSERT, since the next checks index into the list and must not run on a shorter one.
    ASSERT_EQ(model.outcomes().size(), 10u);
    EXPECT_FALSE(model.outcomes()[3].isCompressed());
    // The cloud photo is recorded as a failure with its own cause; it keeps its place among the
    // outcomes instead of being left out.
    EXPECT_EQ(model.outcomes()[3].cause(), CompressionOutcome::Cause::NotOnDevice);
    EXPECT_EQ(model.failedCount(), 1);
    EXPECT_TRUE(model.showsResults());
    EXPECT_FALSE(model.progress().has_value());
    // The count goes up by one for the whole run, not by one per photo, and a failed photo among
    // them does not prevent it.
    EXPECT_EQ(reviewActions(), actionsBefore + 1);
    // The engine's scratch buffers, kept from photo to photo, go back once the run is over.
    EXPECT_EQ(imaging::BufferPool::shared().keptBytes(), 0u);

    // Twelve values: 0.0 at the start, k/10 after each outcome, the failed one included, and -1 at
    // the end. They are compared exactly, so progress has to be a quotient: adding 0.1 three times
    // gives 0.30000000000000004, not 3/10.
    std::vector<double> expected{0.0};
    for (int k = 1; k <= 10; ++k)
        expected.push_back(double(k) / 10.0);
    expected.push_back(-1.0);
    EXPECT_EQ(progressSeen, expected);

    // Results are the compressed payloads of the outcomes, in order, each pointing at its
    // position's output file and its own original.
    const auto results = model.results();
    ASSERT_EQ(results.size(), 9u);
    const QDir runFolder = QFileInfo(results.front().outputURL.toLocalFile()).dir();
    // The run's own folder is named by a UUID in upper case without braces, in groups of 8, 4, 4,
    // 4 and 12 hex digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(runFolder.dirName()).hasMatch());
    // QFileInfo takes the last part of a path as the file name, so dir() steps up one level: from
    // …/tempPhotosOutput/<id> to …/tempPhotosOutput.
    EXPECT_EQ(QFileInfo(runFolder.absolutePath()).dir().dirName(), QStringLiteral("tempPhotosOutput"));
    // Output files are numbered by position in the selection, so the failed photo leaves a gap and
    // the later ones do not move up.
    EXPECT_FALSE(runFolder.exists(QStringLiteral("compressed3.jpg")));
    qint64 originalTotal = 0;
    qint64 compressedTotal = 0;
    // Index into the results, which runs one behind the position once the failed photo is passed:
    // position 4 reads result 3, position 9 reads result 8.
    std::size_t r = 0;
    for (int position = 0; position < 10; ++position) {
        if (position == 3)
            continue;
        const CompressedPhoto &photo = results.at(r++);
        EXPECT_EQ(photo.outputURL, QUrl::fromLocalFile(runFolder.filePath(QStringLiteral("compressed%1.jpg").arg(position))));
        EXPECT_EQ(photo.original, assets.at(position)->asset());
        // The same photo reached by two ways: by result index and, through its outcome, by
        // position.
        EXPECT_EQ(photo.originalURL, model.outcomes()[std::size_t(position)].photo().originalURL);
        EXPECT_EQ(photo.originalURL.toLocalFile(),
                  library.pathInRoot(QStringLiteral("p%1.jpg").arg(position, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(photo.originalBytes, QFileInfo(photo.originalURL.toLocalFile()).size());
        EXPECT_EQ(photo.compressedBytes, QFileInfo(photo.outputURL.toLocalFile()).size());
        EXPECT_LT(photo.compressedBytes, photo.originalBytes);
        // The pointer is followed on the next line, so a null one has to end the test here.
        ASSERT_TRUE(photo.photo);
        EXPECT_EQ(photo.photo->url(), photo.outputURL);
        originalTotal += photo.originalBytes;
        compressedTotal += photo.compressedBytes;
    }
    // The totals cover the nine compressed photos; the one in the cloud adds to neither of them.
    EXPECT_EQ(model.totalOriginalBytes(), originalTotal);
    EXPECT_EQ(model.totalCompressedBytes(), compressedTotal);
    // The two lists differ by the failed photo: it is a row among the outcomes but not among the
    // results.
    EXPECT_EQ(model.resultList()->count(), 9);
    EXPECT_EQ(model.outcomeList()->count(), 10);
}

TEST_F(CompressionModelTest, PhotoThatDoesNotGetSmallerIsUnchangedAndCountsForNothing)
{
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
    // By name, a.jpg takes position 0 and b.png position 1.
    TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("b.png")));
    auto lib = library.open();
    CompressionModel model(lib, library.assetsByName(), countingHooks());
    QCoro::waitFor(model.compress());

    ASSERT_EQ(model.outcomes().size(), 2u);
    EXPECT_TRUE(model.outcomes()[0].isCompressed());
    EXPECT_FALSE(model.outcomes()[1].isCompressed());
    // The engine did code this photo, but a result that saves nothing is recorded as a failure
    // with its own reason.
    EXPECT_EQ(model.outcomes()[1].failure(), CompressionFailure::NotSmaller);
    EXPECT_EQ(model.failedCount(), 1);
    const CompressedPhoto kept = model.results().at(0);
    // With one photo kept, both totals must equal that photo's sizes; anything counted for b.png
    // would show up here.
    EXPECT_EQ(model.totalOriginalBytes(), kept.originalBytes);
    EXPECT_EQ(model.totalCompressedBytes(), kept.compressedBytes);
    // The engine's file for the unchanged photo stays on disk, in no record.
    EXPECT_TRUE(QFileInfo(kept.outputURL.toLocalFile()).dir().exists(QStringLiteral("compressed1.jpg")));
}

TEST_F(CompressionModelTest, BadSourcesEndUnchangedAndTheRunGoesOn)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
    auto lib = library.open();
    // Listed while all three files are intact, so the model is handed assets whose files change
    // afterwards.
    const auto assets = library.assetsByName();
    // Between listing and compressing: one file vanishes, one is damaged.
    ASSERT_TRUE(QFile::remove(library.pathInRoot(QStringLiteral("a.jpg"))));
    {
        // The inner scope closes the file, which writes out its buffer, before the run reads it.
        QFile damaged(library.pathInRoot(QStringLiteral("b.jpg")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Four bytes that open a JPEG, then 19 characters of text: 23 in all. The file starts like
        // a JPEG but holds no picture. The \xE0 escape ends at the space, which is no hex digit.
        ASSERT_EQ(damaged.write("\xFF\xD8\xFF\xE0 not really a photo"), 23);
    }
    CompressionModel model(lib, assets, countingHooks());
    QCoro::waitFor(model.compress());

    ASSERT_EQ(model.outcomes().size(), 3u);
    EXPECT_FALSE(model.outcomes()[0].isCompressed());
    EXPECT_FALSE(model.outcomes()[1].isCompressed());
    // The intact photo comes last, so its success shows that neither failure before it ended the
    // run.
    EXPECT_TRUE(model.outcomes()[2].isCompressed());
    EXPECT_EQ(model.failedCount(), 2);
}

// A busy window must not hold the engine up: the next photo is already queued behind the one
// being compressed, so it is written while the GUI thread turns no event loop at all.
TEST_F(CompressionModelTest, NextPhotoGoesOnWhileTheEventLoopIsHeld)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
    auto lib = library.open();
    CompressionModel model(lib, library.assetsByName(), countingHooks());
    QSignalSpy added(&model, &CompressionModel::outcomeAdded);
    // The task starts at once and is kept, so that the test can look at the run half way and wait
    // for its end later.
    auto run = model.compress();
    // Turns the event loop just until the first outcome is in; from here to waitFor() below
    // nothing turns it again.
    ASSERT_TRUE(added.wait(30000));
    ASSERT_TRUE(model.outcomes()[0].isCompressed());

    const QDir runFolder = QFileInfo(model.outcomes()[0].photo().outputURL.toLocalFile()).dir();
    const QString second = runFolder.filePath(QStringLiteral("compressed1.jpg"));
    QDeadlineTimer deadline(20000);
    // Sleeps and looks at the disk without handling events. Had the second photo to be started by
    // an event on this thread, its file would not appear before the 20 seconds are up.
    while (!QFileInfo::exists(second) && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(QFileInfo::exists(second));

    // A QCoro task can be moved but not copied, so the kept one is handed over to be waited for.
    QCoro::waitFor(std::move(run));
    ASSERT_EQ(model.outcomes().size(), 3u);
    for (const auto &outcome : model.outcomes())
        EXPECT_TRUE(outcome.isCompressed());
    EXPECT_EQ(model.progress(), std::nullopt);
}

// A library photo that holds its file back until told: a download that takes its time.
class SlowFileAsset : public PHPhotoAsset
{
public:
    using PHPhotoAsset::PHPhotoAsset;
    using PhotoAsset::sourceURL;
    // Keeps the completion instead of answering, so the caller goes on waiting for its file until
    // handOver() is called.
    void sourceURL(URLCompletion completion) override { m_held.push_back(std::move(completion)); }
    // True while a request is being held; after handOver() it is false again until the next
    // request.
    bool asked() const { return !m_held.empty(); }
    void handOver()
    {
        // The list is emptied before the first completion runs, so a request made from inside one
        // lands in a fresh list and not in the one being walked. The base class then answers in
        // the normal way.
        for (auto &completion : std::exchange(m_held, {}))
            PHPhotoAsset::sourceURL(std::move(completion));
    }

private:
    std::vector<URLCompletion> m_held;
};

// Each outcome is recorded as soon as it is known, while the next photo's file is still on its
// way; the run goes on once that file arrives.
TEST_F(CompressionModelTest, OutcomeIsRecordedWhileTheNextFileIsStillComing)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
    auto lib = library.open();
    QList<PHPhotoAssetPtr> assets = library.assetsByName();
    // Wraps the same library asset that stood at position 2, so the photo stays the same and just
    // the delivery of its file changes.
    auto slow = std::make_shared<SlowFileAsset>(assets.at(2)->asset());
    assets[2] = slow;
    CompressionModel model(lib, assets, countingHooks());
    auto run = model.compress();
    // Two outcomes must arrive while the third file is held back. A run that gathered all its
    // files first would stay at zero and time out here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.outcomes().size() == 2; }, 30000));
    // The third file has already been asked for, so the run is waiting for that file and not for a
    // reason to begin.
    EXPECT_TRUE(slow->asked());
    EXPECT_TRUE(model.isRunning());

    slow->handOver();
    QCoro::waitFor(std::move(run));
    ASSERT_EQ(model.outcomes().size(), 3u);
    EXPECT_TRUE(model.outcomes()[2].isCompressed());
}

TEST_F(CompressionModelTest, SecondCallDuringARunAndEmptySelectionDoNothing)
{
    for (const char *name : {"a.jpg", "b.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
    auto lib = library.open();
    const int actionsBefore = reviewActions();

    CompressionModel model(lib, library.assetsByName(), countingHooks());
    auto first = model.compress();
    // Progress is there as soon as compress() returns, which proves that the next call falls into
    // a run already under way.
    ASSERT_TRUE(model.progress().has_value());
    QCoro::waitFor(model.compress());   // returns at once: a run is going on
    QCoro::waitFor(std::move(first));
    // Two outcomes and one finished run: the second call neither added to the lists nor counted as
    // a run of its own.
    EXPECT_EQ(model.outcomes().size(), 2u);
    EXPECT_EQ(reviewActions(), actionsBefore + 1);

    CompressionModel empty(lib, QList<PhotoAssetPtr>{});
    QCoro::waitFor(empty.compress());
    // With nothing selected, the results screen is not opened for an empty list.
    EXPECT_FALSE(empty.showsResults());
    EXPECT_TRUE(empty.outcomes().empty());
    EXPECT_EQ(reviewActions(), actionsBefore + 1);
}

TEST_F(CompressionModelTest, SecondRunStartsEmptyInANewFolderWithTheCurrentSettings)
{
    // A known size, so that the second run's 50 % can be checked in pixels: 400x300 becomes
    // 200x150.
    TestPhotoLibrary::writeGradientJpeg(library.pathInRoot(QStringLiteral("a.jpg")), {400, 300});
    TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("b.png")));
    auto lib = library.open();
    CompressionModel model(lib, library.assetsByName(), countingHooks());
    QCoro::waitFor(model.compress());
    ASSERT_EQ(model.results().size(), 1u);
    const QUrl firstOutput = model.results().front().outputURL;
    const int actionsAfterFirst = reviewActions();

    // Closed before the handler below is connected, so the handler sees the screen open again and
    // not this close.
    model.setShowsResults(false);   // the results screen closes
    model.setResolution(0.5f);
    // 99 is a value that neither count can reach with two photos, so the zeros expected below also
    // prove that the handler ran.
    std::size_t outcomesAtStart = 99;
    int failedAtStart = 99;
    // The results screen comes back once the reset is done.
    QObject::connect(&model, &CompressionModel::showsResultsChanged, &model, [&] {
        outcomesAtStart = model.outcomes().size();
        failedAtStart = model.failedCount();
    });
    QCoro::waitFor(model.compress());

    // The first run's two outcomes and one failure must be gone by the time the screen shows, or
    // old results would appear in it.
    EXPECT_EQ(outcomesAtStart, 0u);
    EXPECT_EQ(failedAtStart, 0);
    EXPECT_TRUE(model.showsResults());
    ASSERT_EQ(model.outcomes().size(), 2u);
    ASSERT_EQ(model.results().size(), 1u);
    const QUrl secondOutput = model.results().front().outputURL;
    // Both runs write compressed0.jpg; separate folders keep the second from overwriting the
    // first.
    EXPECT_NE(QFileInfo(secondOutput.toLocalFile()).dir(), QFileInfo(firstOutput.toLocalFile()).dir());
    EXPECT_TRUE(QFileInfo::exists(firstOutput.toLocalFile()));   // earlier files stay on disk
    EXPECT_EQ(QImageReader(secondOutput.toLocalFile()).size(), QSize(200, 150));
    EXPECT_EQ(reviewActions(), actionsAfterFirst + 1);
}

TEST_F(CompressionModelTest, RunFolderThatCannotBeMadeLeavesEveryPhotoUnchanged)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
    auto lib = library.open();
    const auto assets = library.assetsByName();

    // A plain file where the output folder's parent should be.
    QTemporaryDir cache;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Set before the temporary directory is asked for, so the blocker lands in this test's own
    // cache folder, which QTemporaryDir removes at the end.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    ASSERT_TRUE(QDir().mkpath(OutputLocation::temporaryDirectory()));
    QFile::setPermissions(OutputLocation::temporaryDirectory(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No directory can be made below a plain file, so making the run's folder inside
    // tempPhotosOutput has to fail.
    QFile blocker(OutputLocation::temporaryDirectory() + QStringLiteral("/tempPhotosOutput"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const int actionsBefore = reviewActions();

    CompressionModel model(lib, assets, countingHooks());
    QCoro::waitFor(model.compress());
    // Put back ahead of the checks, since a failing ASSERT below returns at once and would leave
    // later tests with this cache folder.
    qputenv("XDG_CACHE_HOME", oldCache);

    ASSERT_EQ(model.outcomes().size(), 3u);
    // Each photo still gets its outcome, with the folder as the cause, so the outcome list is as
    // long as the selection.
    for (const auto &outcome : model.outcomes())
        EXPECT_EQ(outcome.cause(), CompressionOutcome::Cause::NoRunFolder);
    EXPECT_EQ(model.failedCount(), 3);
    EXPECT_TRUE(model.results().empty());
    EXPECT_FALSE(model.progress().has_value());
    // A run in which no photo succeeds still counts as one finished run.
    EXPECT_EQ(reviewActions(), actionsBefore + 1);
}

TEST(CompressionModelResizeFactor, TruncatesToWholePercentInSinglePrecision)
{
    struct Case { float resolution; float factor; };
    // 0.874 gives 87 % and 0.999 gives 99 %, cut and not rounded. Single precision matters for
    // 0.7f, which is really about 0.69999999: times 100 it rounds to 70 as a float, while in
    // double it stays below 70 and would be cut to 69.
    for (const Case &c : {Case{0.874f, 0.87f}, Case{1.0f, 1.0f}, Case{0.7f, 0.7f}, Case{0.999f, 0.99f},
                          Case{0.5f, 0.5f}, Case{0.01f, 0.01f}, Case{0.339f, 0.33f}}) {
        EXPECT_EQ(CompressionModel::resizeFactor(c.resolution), c.factor) << c.resolution;
    }
    // Widened for the engine, 70 % lies just below 0.7.
    EXPECT_LT(double(CompressionModel::resizeFactor(0.7f)), 0.7);
}

TEST_F(CompressionModelTest, ResolutionDescriptionFollowsTheFirstPhotoWhenAllShareItsSize)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        TestPhotoLibrary::writeGradientJpeg(library.pathInRoot(QString::fromLatin1(name)), {4032, 3024});
    auto lib = library.open();
    auto assets = library.assetsByName();
    const QString multiple = QStringLiteral("(Multiple Sizes)");

    CompressionModel same(lib, assets);
    same.setResolution(0.5f);
    // Half of 4032x3024, the size that all three photos share.
    EXPECT_EQ(same.resolutionDescription(), QStringLiteral("2016x1512"));
    same.setResolution(1.0f);
    EXPECT_EQ(same.resolutionDescription(), QStringLiteral("4032x3024"));
    EXPECT_TRUE(same.hasUniformSize());

    // The same number of pixels turned on its side: width and height must both match for the sizes
    // to count as uniform.
    TestPhotoLibrary::writeGradientJpeg(library.pathInRoot(QStringLiteral("d.jpg")), {3024, 4032});
    CompressionModel mixed(lib, library.assetsByName());
    EXPECT_EQ(mixed.resolutionDescription(), multiple);
    EXPECT_FALSE(mixed.hasUniformSize());

    CompressionModel empty(lib, QList<PhotoAssetPtr>{});
    // An empty selection has no first photo to take a size from and gets the same text as mixed
    // sizes.
    EXPECT_EQ(empty.resolutionDescription(), multiple);
}

TEST_F(CompressionModelTest, SeventyPercentDescribesOnePixelMoreThanTheFileGets)
{
    TestPhotoLibrary::writeGradientJpeg(library.pathInRoot(QStringLiteral("big.jpg")), {4000, 3000});
    auto lib = library.open();
    CompressionModel model(lib, library.assetsByName(), countingHooks());
    model.setResolution(0.7f);
    // The description shows the plain 70 % of 4000x3000.
    EXPECT_EQ(model.resolutionDescription(), QStringLiteral("2800x2100"));

    QCoro::waitFor(model.compress());
    ASSERT_EQ(model.results().size(), 1u);
    // The engine works with the factor widened to double, about 0.69999999: 4000 times that is
    // 2799.99995, cut to 2799, and 3000 times it is 2099.99996, cut to 2099.
    EXPECT_EQ(QImageReader(model.results().front().outputURL.toLocalFile()).size(), QSize(2799, 2099));
}

TEST_F(CompressionModelTest, CurrentSizeIsTheSumOfWhatCanBeMeasured)
{
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
    TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("b.png")));
    TestPhotoLibrary::writeLargeJpeg(library.cloudPath() + QStringLiteral("/c.jpg"));   // counts 0
    auto lib = library.open();
    CompressionModel model(lib, library.assetsByName(), countingHooks());
    ASSERT_EQ(model.assetCount(), 3);
    // Absent until updateCurrentSize() has run, so that "not measured yet" differs from a size of
    // 0.
    EXPECT_FALSE(model.currentSize().has_value());

    QSignalSpy published(&model, &CompressionModel::currentSizeChanged);
    QCoro::waitFor(model.updateCurrentSize());
    // One signal for the finished sum, not one for each photo.
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(model.currentSize(), QFileInfo(library.pathInRoot(QStringLiteral("a.jpg"))).size()
                                       + QFileInfo(library.pathInRoot(QStringLiteral("b.png"))).size());

    CompressionModel empty(lib, QList<PhotoAssetPtr>{});
    QCoro::waitFor(empty.updateCurrentSize());
    // An empty selection is measured too: its size is 0 and no longer absent.
    EXPECT_EQ(empty.currentSize(), 0);
}

} // namespace
