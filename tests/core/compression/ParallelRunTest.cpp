// A compression run with several photos in flight: what it records, in which order, what it
// decodes at once, and what a run that ends early leaves behind.

#include "support/CompressionModelFixture.h"

#include "core/compression/CompressionModel.h"
#include "platform/imaging/MemoryBudget.h"
#include "platform/imaging/RecompressCost.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/pixels/BufferPool.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThreadPool>

namespace {

class ParallelRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnvironment::clearPreferences();
        imaging::setPhotosInFlight(4);
    }
    void TearDown() override
    {
        imaging::MemoryBudget::shared().setCap(cap);
        imaging::setPhotosInFlight(imaging::usableCores());
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString outputOf(const CompressionModel &model, std::size_t position)
    {
        return model.outcomes().at(position).photo().outputURL.toLocalFile();
    }

    const qint64 cap = imaging::MemoryBudget::shared().cap();
    TestPhotoLibrary library;
};

// A large photo first, small ones after it and a damaged one between them: every outcome is
// recorded in selection order, one at a time, with progress stepping by one photo, and each file
// holds the bytes a run of one photo at a time writes.
TEST_F(ParallelRunTest, OutcomesKeepSelectionOrderWhateverFinishesFirst)
{
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")), QSize(2400, 1800));
    for (const char *name : {"b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)), QSize(160, 120));
    auto lib = library.open();
    const auto assets = library.assetsByName();
    ASSERT_EQ(assets.size(), 7);
    {
        // Damaged between listing and compressing.
        QFile damaged(library.pathInRoot(QStringLiteral("c.jpg")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(damaged.write("\xFF\xD8\xFF\xE0 cut short"), 14);
    }
    CompressionModel model(lib, assets, countingHooks());
    std::vector<int> positions;
    std::vector<double> progressSeen;
    QObject::connect(&model, &CompressionModel::outcomeAdded, &model, [&](int position) {
        positions.push_back(position);
        EXPECT_EQ(model.outcomes().size(), std::size_t(position + 1));
    });
    QObject::connect(&model, &CompressionModel::progressChanged, &model,
                     [&] { progressSeen.push_back(model.progress().value_or(-1.0)); });
    QCoro::waitFor(model.compress());

    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    std::vector<double> expected{0.0};
    for (int k = 1; k <= 7; ++k)
        expected.push_back(double(k) / 7.0);
    expected.push_back(-1.0);
    EXPECT_EQ(progressSeen, expected);
    EXPECT_EQ(model.failedCount(), 1);
    EXPECT_EQ(model.outcomes()[2].failure(), CompressionFailure::Damaged);
    ASSERT_EQ(model.results().size(), 6u);
    EXPECT_EQ(imaging::BufferPool::shared().keptBytes(), 0u);

    std::vector<QByteArray> parallel;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i == 2)
            continue;
        EXPECT_EQ(QFileInfo(outputOf(model, i)).fileName(), QStringLiteral("compressed%1.jpg").arg(i));
        EXPECT_EQ(model.outcomes()[i].photo().original, assets.at(int(i))->asset());
        parallel.push_back(read(outputOf(model, i)));
    }
    imaging::setPhotosInFlight(1);
    QCoro::waitFor(model.compress());
    std::size_t r = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i != 2)
            EXPECT_EQ(read(outputOf(model, i)), parallel.at(r++)) << i;
    }
}

// What the engine admits a photo of the model's run at.
qint64 costOf(const QString &path, const CompressionModel &model)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return imaging::recompressCost(f.readAll(), path, model.resizeFactor(),
                                   imaging::JpegSettings::shipped(model.quality()));
}

// The photos in flight never hold more together than the cap allows, and a photo costing more
// than the cap is coded alone; the engine counts what was in flight, not the clock.
TEST_F(ParallelRunTest, MemoryCapHoldsThePhotosInFlight)
{
    const QSize small(800, 600);
    for (int i = 0; i < 8; ++i)
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("s%1.jpg").arg(i)), small);
    auto lib = library.open();
    imaging::MemoryBudget &budget = imaging::MemoryBudget::shared();

    qint64 smallCost = 0;
    {
        CompressionModel model(lib, library.assetsByName(), countingHooks());
        smallCost = costOf(library.pathInRoot(QStringLiteral("s0.jpg")), model);
        ASSERT_GT(smallCost, 0);
        budget.setCap(smallCost * 5 / 2);   // two at a time, though four lanes are free
        budget.resetPeak();
        QCoro::waitFor(model.compress());
        EXPECT_EQ(model.results().size(), 8u);
    }
    EXPECT_EQ(budget.peakPhotos(), 2);
    EXPECT_LE(budget.peak(), budget.cap());
    EXPECT_GE(budget.peak(), smallCost * 2 * 9 / 10);   // the photos differ only in their noise

    const QString largePath = library.pathInRoot(QStringLiteral("L.jpg"));   // sorts first
    TestPhotoLibrary::writeLargeJpeg(largePath, QSize(3200, 2400));
    budget.resetPeak();
    {
        CompressionModel model(lib, library.assetsByName(), countingHooks());
        const qint64 largeCost = costOf(largePath, model);
        ASSERT_GT(largeCost, budget.cap());
        QCoro::waitFor(model.compress());
        EXPECT_EQ(model.results().size(), 9u);
        EXPECT_EQ(budget.peak(), largeCost);
    }
}

// Photos of the same size are admitted by how they decode: JPEGs that stream go several at
// once under a cap that a picture of their size decoded whole (a PNG, a progressive JPEG, whose
// decoder keeps every coefficient) does not fit, so that one is coded alone whatever its place.
TEST_F(ParallelRunTest, PhotosDecodedWholeGoAloneWhereStreamedOnesShare)
{
    const QSize size(3200, 2400);
    const qint64 pixels = qint64(size.width()) * size.height();
    const QImage picture = TestImages::ramp(size.width(), size.height());
    TestImages::JpegOptions progressive;
    progressive.progressive = true;
    struct Case {
        const char *name;
        QByteArray whole;   // the photo decoded whole, among the streamed ones
        qint64 holdsAtLeast;
    } cases[] = {
        {"png.png", TestImages::png(picture), pixels * 4},
        {"progressive.jpg", TestImages::jpeg(picture, progressive), pixels * 3},
    };
    imaging::MemoryBudget &budget = imaging::MemoryBudget::shared();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPhotoLibrary photos;
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "e.jpg", "f.jpg", "g.jpg"})
            ASSERT_TRUE(TestImages::write(photos.pathInRoot(QString::fromLatin1(name)), TestImages::jpeg(picture)));
        const QString wholePath = photos.pathInRoot(QStringLiteral("d-") + QString::fromLatin1(c.name));
        ASSERT_TRUE(TestImages::write(wholePath, c.whole));
        auto lib = photos.open();
        CompressionModel model(lib, photos.assetsByName(), countingHooks());
        const qint64 wholeCost = costOf(wholePath, model);
        const qint64 streamedCost = costOf(photos.pathInRoot(QStringLiteral("a.jpg")), model);
        ASSERT_GE(wholeCost, c.holdsAtLeast);
        // Two streamed photos fit beside each other; the whole one goes alone.
        budget.setCap(std::max(2 * streamedCost, wholeCost - 1));
        ASSERT_LT(budget.cap(), wholeCost);
        budget.resetPeak();
        QCoro::waitFor(model.compress());
        EXPECT_EQ(model.outcomes().size(), 7u);
        EXPECT_EQ(budget.peak(), wholeCost);
        EXPECT_GE(budget.peakPhotos(), 2);
    }
}

// A model deleted while photos are in flight: the run starts no further photo, the ones in
// flight finish their files, and no torn or temporary file is left in the run folder.
TEST_F(ParallelRunTest, RunEndedEarlyStartsNoMorePhotosAndLeavesOnlyWholeFiles)
{
    imaging::setPhotosInFlight(2);
    const int count = 16;
    for (int i = 0; i < count; ++i)
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))),
                                         QSize(1200, 900));
    auto lib = library.open();
    auto *model = new CompressionModel(lib, library.assetsByName(), countingHooks());
    QSignalSpy added(model, &CompressionModel::outcomeAdded);
    auto run = model->compress();
    ASSERT_TRUE(added.wait(30000));
    const QDir runFolder = QFileInfo(outputOf(*model, 0)).dir();
    delete model;
    imaging::workThreads()->waitForDone();
    QCoro::waitFor(std::move(run));

    const QStringList left = runFolder.entryList(QDir::Files);
    EXPECT_LT(left.size(), count);
    for (const QString &name : left) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^compressed\\d+\\.jpg$")).match(name).hasMatch());
        QImageReader reader(runFolder.filePath(name));
        EXPECT_EQ(reader.size(), QSize(1200, 900));
        EXPECT_FALSE(reader.read().isNull());
    }
}

} // namespace
