/*
 * Tests the two kinds of photo, one from the library and one from a plain file, through the calls
 * they share: size in bytes, source URL, thumbnail and cancelling. Library photos consult the size
 * cache first and add to it what they find out. Answers come through callbacks or awaited tasks,
 * often after work on the shared threads, so the tests wait for an answer, or wait long enough to
 * see that none arrives. Holding the threads busy makes the order of request and cancel certain.
 */
#include "core/assets/AssetsFileSizeCacheManager.h"
#include "core/assets/PHPhotoAsset.h"
#include "core/assets/URLPhotoAsset.h"
#include "support/BackgroundWork.h"
#include "support/LibraryFixture.h"
#include "platform/imaging/WorkThreads.h"

#include <QFileInfo>
#include <qcoro/qcorotask.h>

namespace {

class PhotoAssetTest : public LibraryFixture
{
protected:
    // Photos get a bare pointer to this cache, so they must not be used after the fixture has let
    // go of it.
    std::unique_ptr<AssetsFileSizeCacheManager> cache;
    std::shared_ptr<PhotoLibrary> library;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        cache = std::make_unique<AssetsFileSizeCacheManager>(QUrl::fromLocalFile(folder.path() + QStringLiteral("/cache.json")));
        writeImage(root() + QStringLiteral("/here.jpg"), QSize(120, 90));
        // Lies under the cloud folder instead of the root; it plays the photo that is in the
        // library but not on this device.
        writeImage(cloud() + QStringLiteral("/there.jpg"));
        library = makeLibrary();
    }

    std::shared_ptr<PHPhotoAsset> photo(const QString &name)
    {
        return std::make_shared<PHPhotoAsset>(assetNamed(*library, name), cache.get());
    }
};

TEST_F(PhotoAssetTest, LibraryPhotoSizeComesFromItsFileAndIsCached)
{
    auto here = photo(QStringLiteral("here.jpg"));
    // Read from the file system independently, to compare with the size the photo reports.
    const qint64 onDisk = QFileInfo(root() + QStringLiteral("/here.jpg")).size();
    EXPECT_EQ(QCoro::waitFor(here->sizeInBytes()), onDisk);
    ASSERT_TRUE(cache->lookup(here->localIdentifier()).has_value());
    EXPECT_EQ(cache->lookup(here->localIdentifier())->assetFileSize, onDisk);
    EXPECT_EQ(QCoro::waitFor(here->sourceURL()), QUrl::fromLocalFile(root() + QStringLiteral("/here.jpg")));
}

TEST_F(PhotoAssetTest, CachedSizeIsAnsweredAtOnceWithoutTheLibrary)
{
    auto here = photo(QStringLiteral("here.jpg"));
    // 999 is a made-up size, so an answer of 999 can only have come from the cache.
    cache->store(here->asset(), 999);
    // Edited or even gone since: the cached size still answers, at once.
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/here.jpg")));
    std::optional<qint64> size;
    here->sizeInBytes([&size](qint64 bytes) { size = bytes; });
    // Checked with no wait in between: the callback has to run before sizeInBytes() returns.
    EXPECT_EQ(size, 999);
}

TEST_F(PhotoAssetTest, PhotoNotOnThisDeviceIsZeroAndNotCached)
{
    auto there = photo(QStringLiteral("there.jpg"));
    EXPECT_EQ(QCoro::waitFor(there->sizeInBytes()), 0);
    // Were the 0 cached, the photo would keep answering 0 from the cache even after its file had
    // arrived.
    EXPECT_FALSE(cache->lookup(there->localIdentifier()).has_value());
    EXPECT_EQ(QCoro::waitFor(there->sourceURL()), std::nullopt);
}

TEST_F(PhotoAssetTest, AnswerForAPhotoObjectThatIsGoneIsDropped)
{
    auto here = photo(QStringLiteral("here.jpg"));
    bool called = false;
    here->sizeInBytes([&called](qint64) { called = true; });
    // Drops the last reference while the answer is still outstanding.
    here.reset();
    imaging::workThreads()->waitForDone();
    // Gives a late answer 300 ms to arrive after the pool has finished; without this the test
    // could pass merely by looking too early.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(called);
}

TEST_F(PhotoAssetTest, LibraryPhotoThumbnailFitsTheTarget)
{
    auto here = photo(QStringLiteral("here.jpg"));
    QImage image;
    here->thumbnail(QSize(60, 60), [&image](const QImage &delivered) { image = delivered; });
    ASSERT_TRUE(waitFor([&] { return !image.isNull(); }));
    // 120 × 90 is halved to fit 60 × 60, which gives 60 × 45 and keeps the proportions.
    EXPECT_EQ(image.size(), QSize(60, 45));
}

// Of two requests of one photo, the cancelled one never completes and the other still does,
// for a library photo and for a file.
TEST_F(PhotoAssetTest, CancelledThumbnailNeverCompletes)
{
    const QString path = writeImage(folder.path() + QStringLiteral("/out/compressed0.jpg"), QSize(400, 300));
    const std::shared_ptr<PhotoAsset> kinds[] = {photo(QStringLiteral("here.jpg")),
                                                 std::make_shared<URLPhotoAsset>(QUrl::fromLocalFile(path))};
    for (const auto &asset : kinds) {
        // Names the class in a failure message, since both kinds run through the same checks.
        SCOPED_TRACE(asset->metaObject()->className());
        int cancelledCalls = 0;
        QImage kept;
        {
            // With the threads held, neither request can finish before the cancel below. Both use
            // the same photo and size, so cancelling one must not take the other with it.
            HeldPool held(imaging::workThreads());
            const auto cancelled = asset->thumbnail(QSize(60, 60), [&](const QImage &) { ++cancelledCalls; });
            asset->thumbnail(QSize(60, 60), [&](const QImage &image) { kept = image; });
            EXPECT_NE(cancelled, 0);
            asset->cancelThumbnail(cancelled);
        }
        ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));
        EXPECT_EQ(cancelledCalls, 0);
        EXPECT_FALSE(kept.isNull());
    }
}

TEST(URLPhotoAssetTest, FillSizeKeepsTheWholePicture)
{
    // The larger of the two ratios wins: 100/4000 is 0.025 and 100/3000 is 0.0333, so the width
    // becomes 133.333 and exceeds the target while the height fits exactly.
    const QSizeF size = URLPhotoAsset::fillSize(QSize(4000, 3000), QSizeF(100, 100));
    EXPECT_NEAR(size.width(), 133.333, 0.001);
    EXPECT_DOUBLE_EQ(size.height(), 100.0);
    // Here the width decides: 100/3000 is larger than 50/4000, and 4000 × 100/3000 is 133.333.
    EXPECT_EQ(URLPhotoAsset::fillSize(QSize(3000, 4000), QSizeF(100, 50)), QSizeF(100, 4000.0 / 30));
}

TEST_F(PhotoAssetTest, FilePhotoSizeAndThumbnail)
{
    const QString path = writeImage(folder.path() + QStringLiteral("/out/compressed0.jpg"), QSize(400, 300));
    auto file = std::make_shared<URLPhotoAsset>(QUrl::fromLocalFile(path));
    EXPECT_EQ(QCoro::waitFor(file->sizeInBytes()), QFileInfo(path).size());
    EXPECT_EQ(QCoro::waitFor(file->sourceURL()), QUrl::fromLocalFile(path));
    // Optional, because a null image is a valid answer below and has to be told apart from no
    // answer at all.
    std::optional<QImage> image;
    file->thumbnail(QSize(100, 100), [&image](const QImage &delivered) { image = delivered; });
    ASSERT_TRUE(waitFor([&] { return image.has_value(); }));
    const qreal scale = image->devicePixelRatio();
    // Fractions round up after scaling: a ratio of 1 gives 134 × 100, a ratio of 2 gives 267 ×
    // 200.
    EXPECT_EQ(image->size(), QSize(int(std::ceil(133.333 * scale)), int(std::ceil(100 * scale))));
    EXPECT_TRUE(image->hasAlphaChannel());

    // With the file gone, the size is 0 and the thumbnail callback is still called, with a null
    // image, so a caller is not left waiting.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(QCoro::waitFor(file->sizeInBytes()), 0);
    image.reset();
    file->thumbnail(QSize(100, 100), [&image](const QImage &delivered) { image = delivered; });
    ASSERT_TRUE(waitFor([&] { return image.has_value(); }));
    EXPECT_TRUE(image->isNull());
}

} // namespace
