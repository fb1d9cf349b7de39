/*
 * Checks how onboarding finds a photo of the user's to show as a compression demo. The choice of
 * candidates and of the best saving is tested on plain numbers, the preview on encoded bytes, and
 * the complete scan through `OnboardingModel` on a folder of generated photos. A scan needs
 * granted access and works in the background, so the tests spin the event loop until
 * `isScanning()` turns false and then look at the demo, the visible steps, the finish callback and
 * the recorded haptics. The order of granting access, starting the scan and moving between pages
 * decides which outcome is expected.
 */
#include "screens/onboarding/DemoCandidates.h"
#include "screens/onboarding/OnboardingModel.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/access/LibraryAccess.h"
#include "support/PhotoFolder.h"
#include "support/BackgroundWork.h"
#include "support/FakeHapticsPlayer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Step = OnboardingModel::Step;
// Only an upper bound: the waits return as soon as their condition holds, so a long limit costs
// time only when a test fails.
constexpr int scanTimeoutMs = 60000;

// Encodes a generated image in memory. The check is an `EXPECT_` because the fatal `ASSERT_`
// macros cannot be used in a function that returns a value.
QByteArray jpegBytes(QSize size, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(PhotoFolder::detailedImage(size, 7)));
    return bytes;
}

// Gives the photos of a folder distinct, ordered dates; 3 means 180 seconds before now.
QDateTime minutesAgo(int minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes);
}

// Returns true at once for a model that is not scanning, so a true result does not prove that a
// scan ran. Callers establish that separately, through `isScanning()` beforehand or the demo
// afterwards.
bool waitForScanEnd(const OnboardingModel &model)
{
    return QTest::qWaitFor([&] { return !model.isScanning(); }, scanTimeoutMs);
}

TEST(DemoCandidates, LargestFilesWithinThePixelLimitFirst)
{
    using P = DemoCandidates::SizedPhoto;
    // Each entry is a file size in bytes, then width and height in pixels. The expected result
    // holds indexes into this list, not the photos.
    const QList<P> photos{
        {100, 10, 10},
        {0, 10, 10},          // not on this device
        {900, 5000, 5001},    // 25,005,000 pixels: too many
        {300, 5000, 5000},    // exactly 25 million: kept
        {300, 10, 10},        // same size as the one before: stays after it
        {50, 10, 10},
        {200, 10, 10},
    };
    // The sizes behind the indexes are 300, 300, 200 and 100. The photo of 50 at index 5 is within
    // the pixel limit but is left out, as four larger ones are ahead of it.
    EXPECT_EQ(DemoCandidates::choose(photos), (QList<int>{3, 4, 6, 0}));
}

TEST(DemoCandidates, FirstOfTheBestSavingsWins)
{
    DemoCandidates::BestSavings best;
    // Original and compressed sizes, saving 15, 30, 30 and 25 %. Index 2 only equals the best so
    // far, so it does not replace index 1.
    const QList<std::pair<qint64, qint64>> attempts{{1000, 850}, {1000, 700}, {1000, 700}, {1000, 750}};
    for (int i = 0; i < attempts.size(); ++i)
        best.offer(i, attempts.at(i).first, attempts.at(i).second);
    EXPECT_EQ(best.best(), 1);
    // Compared with a tolerance because 0.30 has no exact binary form.
    EXPECT_NEAR(best.savings(), 0.30, 1e-12);
    EXPECT_TRUE(best.isWorthShowing());
}

// Being the best and being worth showing are separate questions: 19 % becomes the best but is not
// shown, while 21 % replaces it and is.
TEST(DemoCandidates, NothingGrownOrBarelyShrunkIsShown)
{
    DemoCandidates::BestSavings grown;
    grown.offer(0, 1000, 1000);   // no saving at all never becomes best
    grown.offer(1, 1000, 1200);
    EXPECT_EQ(grown.best(), std::nullopt);

    DemoCandidates::BestSavings small;
    small.offer(0, 1000, 810);   // 19 %
    EXPECT_EQ(small.best(), 0);
    EXPECT_FALSE(small.isWorthShowing());
    small.offer(1, 1000, 790);
    EXPECT_EQ(small.best(), 1);
    EXPECT_TRUE(small.isWorthShowing());
}

struct PreviewCase {
    const char *name;
    QSize photo;
    QSize preview;
};

void PrintTo(const PreviewCase &c, std::ostream *os)
{
    *os << c.name;
}


class DemoPreviewTest : public ::testing::TestWithParam<PreviewCase> {};

// The long side is brought down to 1400 and the other follows: 3024 * 1400 / 4032 = 1050. An 800 x
// 600 photo is already below the limit and keeps its size.
TEST_P(DemoPreviewTest, LongSideAtMost1400NeverEnlarged)
{
    const auto &c = GetParam();
    const auto preview = OnboardingModel::previewImage(jpegBytes(c.photo, 90), 1400);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->size(), c.preview);
}

// The names become part of the test names here, so they must consist of letters, digits and
// underscores, and be unique.
INSTANTIATE_TEST_SUITE_P(Cases, DemoPreviewTest, ::testing::Values(
    PreviewCase{"Camera", {4032, 3024}, {1400, 1050}},
    PreviewCase{"Portrait", {3024, 4032}, {1050, 1400}},
    PreviewCase{"Small", {800, 600}, {800, 600}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DemoImages, UnreadableDataGivesNothing)
{
    // The cut data still begins like a JPEG, so recognising the format is not enough to pass; the
    // decoding itself has to report the failure.
    const QByteArray truncated = jpegBytes({640, 480}, 90).left(200);
    for (const QByteArray &data : {QByteArray(), QByteArray("not an image"), truncated}) {
        EXPECT_FALSE(OnboardingModel::previewImage(data, 1400));
        EXPECT_FALSE(OnboardingModel::demoJpeg(data));
    }
}

TEST(DemoScan, GrantedAccessScansOnceAndPublishesTheBestPhoto)
{
    PhotoFolder folder;
    // The expected winner is the oldest photo, so picking simply the newest would fail the test.
    // Its 1600 x 1200 shrinks to the 1400 x 1050 checked below, whereas the other two would keep
    // their own smaller sizes.
    folder.addPhoto(QStringLiteral("a.jpg"), {1600, 1200}, 98, minutesAgo(3));
    folder.addPhoto(QStringLiteral("b.jpg"), {640, 480}, 98, minutesAgo(2));
    folder.addPhoto(QStringLiteral("c.jpg"), {320, 240}, 40, minutesAgo(1));
    int finishes = 0;
    FakeHapticsPlayer haptics;
    // Access is granted from the start, so the constructor itself begins the scan.
    OnboardingModel model(folder.library(true), [&] { ++finishes; });
    EXPECT_TRUE(model.hasScanTask());
    EXPECT_TRUE(model.isScanning());
    EXPECT_TRUE(model.visibleSteps().contains(Step::Demo));
    // Attached once the scan is running, so the single change counted below is its end. A second
    // scan would add to the count.
    QSignalSpy scanning(&model, &OnboardingModel::isScanningChanged);

    ASSERT_TRUE(waitForScanEnd(model));
    ASSERT_TRUE(model.demo());
    const auto &demo = *model.demo();
    EXPECT_EQ(demo.original.size(), QSize(1400, 1050));
    EXPECT_EQ(demo.compressed.size(), QSize(1400, 1050));
    EXPECT_GT(demo.originalBytes, 0);
    // The same bound of one fifth saved that decides whether a photo is worth showing.
    EXPECT_LE(double(demo.compressedBytes), 0.8 * double(demo.originalBytes));

    // A model scans at most once.
    model.startDemoScanIfNeeded();
    EXPECT_FALSE(model.isScanning());
    EXPECT_EQ(scanning.count(), 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(haptics.played.isEmpty());   // ready before its page: nothing to celebrate yet
}

TEST(DemoScan, UndecidedAccessScansOnlyOnceGranted)
{
    PhotoFolder folder;
    folder.addPhoto(QStringLiteral("a.jpg"), {800, 600}, 98);
    // `std::nullopt` stands for access that has not been decided yet, as opposed to `true`.
    auto library = folder.library(std::nullopt);
    OnboardingModel model(library, [] {});
    EXPECT_FALSE(model.hasScanTask());
    EXPECT_FALSE(model.visibleSteps().contains(Step::Demo));

    // What the access page does once the prompt was answered with yes.
    library->setAuthorization(true);
    // The model is told the new status explicitly before the scan is requested; changing the
    // library alone is not relied on here.
    model.setAuthorization(int(library->authorizationStatus()));
    model.startDemoScanIfNeeded();
    EXPECT_TRUE(model.isScanning());
    ASSERT_TRUE(waitForScanEnd(model));
    EXPECT_TRUE(model.demo());
}

// Replaces the library while the model is still waiting for an answer about the first one. The
// pending question must carry over to the new folder, and the scan must read that one.
TEST(DemoScan, AnotherFolderChosenAtTheQuestionIsTheOneScanned)
{
    PhotoFolder first;
    first.addPhoto(QStringLiteral("a.jpg"), {800, 600}, 98);
    PhotoFolder other;
    other.addPhoto(QStringLiteral("b.jpg"), {1600, 1200}, 98);
    auto library = first.library(std::nullopt);
    auto access = std::make_shared<LibraryAccess>(nullptr);
    access->install(library);
    OnboardingModel model(library, [] {});
    // What the onboarding screen does when the window's library is replaced.
    QObject::connect(access.get(), &LibraryAccess::libraryChanged, &model, [&] { model.followSharedLibrary(); });

    // The task is kept unfinished while the test answers as the user would, and is awaited only
    // after `allow()`.
    auto asking = model.askForAuthorization();
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->asking(); }));
    ASSERT_TRUE(access->chooseFolderPath(other.root()));
    // The chosen folder is asked about in turn.
    EXPECT_EQ(access->askedFolder(), QDir::cleanPath(other.root()));
    access->allow();

    // The old folder's question was answered "no"; the page hears the new folder's "yes".
    EXPECT_EQ(QCoro::waitFor(std::move(asking)), int(AuthorizationStatus::Authorized));
    EXPECT_TRUE(model.hasLibraryAccess());
    // The test does not request a scan itself. The demo asserted next shows that one was started
    // by the granted access.
    ASSERT_TRUE(waitForScanEnd(model));
    ASSERT_TRUE(model.demo());
    // This size can only come from the second folder: 1600 x 1200 is reduced to it, while the
    // first folder's 800 x 600 would stay as it is.
    EXPECT_EQ(model.demo()->original.size(), QSize(1400, 1050));
    // The shared library is process-wide state, so it is cleared for the tests that follow.
    PhotoLibrary::setShared(nullptr);
}

// Ways in which a library can offer nothing to show. Each one is built in the switch of the test
// below.
enum class Library { TooManyPixels, CloudOnly, AlreadySmall, Damaged, Empty };

struct NoDemoCase {
    const char *name;
    Library library;
};

void PrintTo(const NoDemoCase &c, std::ostream *os)
{
    *os << c.name;
}


class NoDemoTest : public ::testing::TestWithParam<NoDemoCase> {};

TEST_P(NoDemoTest, ScanEndsWithoutDemoAndTheDemoPageLeaves)
{
    PhotoFolder folder;
    switch (GetParam().library) {
    case Library::TooManyPixels:
        // 5001 * 5000 is 25,005,000 pixels, just over the limit of 25 million.
        folder.addPhoto(QStringLiteral("huge.jpg"), {5001, 5000}, 95);
        break;
    case Library::CloudOnly:
        folder.addCloudPhoto(QStringLiteral("a.jpg"), {800, 600}, 98);
        folder.addCloudPhoto(QStringLiteral("b.jpg"), {800, 600}, 98);
        break;
    case Library::AlreadySmall:
        // Stored at a lower quality than the demo's: re-encoding saves less than a fifth.
        folder.addPhoto(QStringLiteral("a.jpg"), {800, 600}, 35);
        folder.addPhoto(QStringLiteral("b.jpg"), {640, 480}, 30);
        break;
    case Library::Damaged: {
        const QString path = folder.addPhoto(QStringLiteral("a.jpg"), {800, 600}, 98);
        QFile file(path);
        // `ReadWrite` keeps the contents. Opening with `WriteOnly` would truncate the file first,
        // and a third of its size would then be 0.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 3));
        break;
    }
    case Library::Empty:
        break;
    }
    OnboardingModel model(folder.library(true), [] {});
    ASSERT_TRUE(waitForScanEnd(model));
    EXPECT_FALSE(model.demo());
    // The step is visible while a scan is running, so its absence here is a result of the scan's
    // outcome.
    EXPECT_FALSE(model.visibleSteps().contains(Step::Demo));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDemoTest, ::testing::Values(
    NoDemoCase{"OverTwentyFiveMegapixels", Library::TooManyPixels},
    NoDemoCase{"OnlyInCloudStorage", Library::CloudOnly},
    NoDemoCase{"SavesLessThanAFifth", Library::AlreadySmall},
    NoDemoCase{"DamagedFile", Library::Damaged},
    NoDemoCase{"NoPhotos", Library::Empty}),
    [](const auto &info) { return std::string(info.param.name); });

// The access page granted access and moved on while the scan had only just begun.
void reachDemoPageWhileScanning(OnboardingModel &model, PhotoLibrary &library)
{
    // Five steps lead from the first page to the access page. Events are processed after each one
    // so that queued work is delivered before the next.
    for (int i = 0; i < 5; ++i) {
        model.advance();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(model.step(), Step::Access);
    library.setAuthorization(true);
    model.setAuthorization(int(library.authorizationStatus()));
    // Started before advancing, because without a scan or a demo the demo page is not among the
    // visible steps and would be skipped.
    model.startDemoScanIfNeeded();
    model.advance();
    // Also stops when the scan is over, so a scan that ends too early fails at the next assertions
    // instead of using up the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.step() == Step::Demo || !model.isScanning(); }, scanTimeoutMs));
    ASSERT_EQ(model.step(), Step::Demo);
    ASSERT_TRUE(model.isScanning());
}

TEST(DemoScan, WaitingDemoPageFinishesWhenTheScanFindsNothing)
{
    PhotoFolder folder;
    folder.addCloudPhoto(QStringLiteral("a.jpg"));
    FakeHapticsPlayer haptics;
    int finishes = 0;
    auto library = folder.library(std::nullopt);
    OnboardingModel model(library, [&] { ++finishes; });
    reachDemoPageWhileScanning(model, *library);

    // Waits for the callback and not for the end of the scan, since leaving the empty demo page is
    // the effect being tested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finishes > 0; }, scanTimeoutMs));
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(model.demo());
    EXPECT_TRUE(haptics.played.isEmpty());
}

TEST(DemoScan, WaitingDemoPageGetsTheDemoWithASuccessHaptic)
{
    PhotoFolder folder;
    folder.addPhoto(QStringLiteral("a.jpg"), {800, 600}, 98);
    FakeHapticsPlayer haptics;
    int finishes = 0;
    auto library = folder.library(std::nullopt);
    OnboardingModel model(library, [&] { ++finishes; });
    reachDemoPageWhileScanning(model, *library);

    ASSERT_TRUE(waitForScanEnd(model));
    EXPECT_TRUE(model.demo());
    // Exactly one feedback, because the user is already looking at the page when the result
    // arrives. Onboarding does not finish; the demo is still to be seen.
    EXPECT_EQ(haptics.played, (QList<Haptics::Feedback>{Haptics::Feedback::Success}));
    EXPECT_EQ(finishes, 0);
}

TEST(DemoScan, FinishingDropsTheResultAndAGoneModelIsNotTouched)
{
    PhotoFolder folder;
    folder.addPhoto(QStringLiteral("a.jpg"), {1200, 900}, 98);
    auto library = folder.library(true);
    library->reloadBlocking();   // one load for the three scans below

    OnboardingModel finished(library, [] {});
    QSignalSpy demoChanges(&finished, &OnboardingModel::demoChanged);
    // Called before the event loop has run again, so the scan begun in the constructor cannot have
    // published yet.
    finished.finish();

    auto gone = std::make_unique<OnboardingModel>(library, [] {});
    // Destroys the model with its scan under way; the result that arrives later must not reach the
    // deleted object.
    gone.reset();

    // Both scans run to their end; neither publishes. A third scan of the same library,
    // started last, tells when the others are done.
    OnboardingModel witness(library, [] {});
    ASSERT_TRUE(waitForScanEnd(witness));
    // Shows that this photo does yield a demo, so its absence from the finished model is due to
    // `finish()` and not to the photo.
    EXPECT_TRUE(witness.demo());
    // Whatever the other scans still had running has been delivered by now.
    ASSERT_TRUE(settleBackgroundWork({PhotoLibrary::fileThreadPool(), imaging::workThreads()}));
    EXPECT_EQ(demoChanges.count(), 0);
    EXPECT_FALSE(finished.demo());
}

} // namespace
