/*
 * Runs album covers from lookup to cached picture against a small library written to disk: the
 * resolver picks an album's cover asset, and the thumbnail cache turns an asset and a size into a
 * picture. The fixture gives its photos distinct years, so that the choice of the newest is
 * unambiguous. Cache tests follow a request through its delivery, its repetition from memory, its
 * cancellation, the invalidation of the cache and the eviction of older pictures. Pictures made on
 * the work threads arrive later, so the tests wait for them, or wait to see that none comes.
 */
#include "core/assets/AlbumCoverResolver.h"
#include "core/assets/AlbumThumbnailCache.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/AssetRecord.h"
#include "support/LibraryFixture.h"

#include <qcoro/qcorotask.h>

namespace {

class AlbumCoversTest : public LibraryFixture
{
protected:
    std::shared_ptr<PhotoLibrary> library;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        // Midnight UTC on 1 January keeps the dates independent of the machine's time zone.
        const auto year = [](int y) { return QDateTime(QDate(y, 1, 1), QTime(0, 0), Qt::UTC); };
        writeImage(root() + QStringLiteral("/Keyed/cover.jpg"), QSize(60, 40), year(2010));
        writeImage(root() + QStringLiteral("/Keyed/newer.jpg"), QSize(60, 40), year(2020));
        writeImage(root() + QStringLiteral("/Plain/old.jpg"), QSize(60, 40), year(2011));
        writeImage(root() + QStringLiteral("/Plain/new.jpg"), QSize(60, 40), year(2021));
        // Made after the pictures are written, so they are already on disk when the library is
        // created.
        library = makeLibrary();
    }

    // Looks the album up among ordinary albums first, then among smart ones. An identifier found
    // in neither records a failure that does not stop the test, and the caller carries on with a
    // default album.
    LibraryAlbum album(const QString &identifier)
    {
        for (const auto type : {AssetCollectionType::Album, AssetCollectionType::SmartAlbum}) {
            for (const LibraryAlbum &a : library->fetchAssetCollections(type)) {
                if (a.localIdentifier() == identifier)
                    return a;
            }
        }
        ADD_FAILURE() << identifier.toStdString();
        return {};
    }
};

TEST_F(AlbumCoversTest, CoverIsTheKeyPhotoElseTheNewestImage)
{
    AlbumCoverResolver resolver;
    struct Case { const char *album; const char *cover; };
    // In Keyed the expected cover is from 2010 and its neighbour from 2020, so picking by date
    // alone would fail. Plain has to give its 2021 photo rather than the one from 2011. A null
    // cover marks an album that must yield none.
    for (const Case &c : {Case{"album:Keyed", "Keyed/cover.jpg"}, Case{"album:Plain", "Plain/new.jpg"}, Case{"smart:panoramas", nullptr}}) {
        const auto cover = QCoro::waitFor(resolver.coverAsset(album(QString::fromLatin1(c.album))));
        if (c.cover) {
            ASSERT_TRUE(cover.has_value()) << c.album;
            EXPECT_TRUE(cover->localIdentifier().endsWith(QString::fromLatin1(c.cover))) << c.album;
        } else {
            EXPECT_FALSE(cover.has_value()) << c.album;
        }
    }
    // Plain has just given a cover without a stop token, so the empty result here is due to the
    // stop requested before the call.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(QCoro::waitFor(resolver.coverAsset(album(QStringLiteral("album:Plain")), stop.get_token())).has_value());
}

TEST_F(AlbumCoversTest, KeyNamesThePhotoItsVersionAndTheSize)
{
    auto record = std::make_shared<AssetRecord>();
    record->identifier = QStringLiteral("x:a.jpg");
    // Without a modification date the middle part of the key is 0.0, whatever the milliseconds
    // field holds.
    EXPECT_EQ(AlbumThumbnailCache::key(LibraryAsset(record, {}), 144), QStringLiteral("x:a.jpg-0.0-144"));
    record->hasModificationDate = true;
    record->modificationMSecs = 1600000000000;
    EXPECT_EQ(AlbumThumbnailCache::key(LibraryAsset(record, {}), 144), QStringLiteral("x:a.jpg-1600000000.0-144"));
    // The date is written in seconds with its fraction, so 250 ms become .25. An edit within the
    // same second therefore still changes the key, and an old thumbnail is not found under it.
    record->modificationMSecs = 1600000000250;
    EXPECT_EQ(AlbumThumbnailCache::key(LibraryAsset(record, {}), 48), QStringLiteral("x:a.jpg-1600000000.25-48"));
}

TEST_F(AlbumCoversTest, SecondRequestIsAnsweredFromMemory)
{
    AlbumThumbnailCache cache;
    const LibraryAsset cover = *library->fetchAssets(FetchOptions::imagesNewestFirst(1)).firstObject();
    QImage first;
    const auto id = cache.requestThumbnail(cover, 144, [&first](const QImage &image) { first = image; });
    EXPECT_TRUE(id.has_value());
    ASSERT_TRUE(waitFor([&] { return !first.isNull(); }));
    // The source is 60 × 40, yet the picture comes back as a full 144 × 144 square.
    EXPECT_EQ(first.size(), QSize(144, 144));

    QImage second;
    // No id means there is nothing left to wait for or cancel.
    EXPECT_FALSE(cache.requestThumbnail(cover, 144, [&second](const QImage &image) { second = image; }).has_value());
    EXPECT_EQ(second, first);   // delivered before the call returned
    EXPECT_EQ(cache.imageCount(), 1);
    EXPECT_EQ(cache.totalCost(), qint64(first.bytesPerLine()) * first.height());
}

TEST_F(AlbumCoversTest, AnswersFromBeforeALibraryLoadAreDropped)
{
    AlbumThumbnailCache cache;
    const LibraryAsset cover = *library->fetchAssets(FetchOptions::imagesNewestFirst(1)).firstObject();
    int delivered = 0;
    cache.requestThumbnail(cover, 96, [&delivered](const QImage &) { ++delivered; });
    // Called while the request may still be running; its answer then belongs to the earlier
    // revision and must be neither delivered nor stored.
    cache.invalidate();
    EXPECT_EQ(cache.revision(), 1);
    imaging::workThreads()->waitForDone();
    // The condition never holds, so this simply waits 200 ms. The pool being done is not enough,
    // because an answer could still be on its way back to this thread.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(cache.imageCount(), 0);
}

TEST_F(AlbumCoversTest, CancelledRequestNeverAnswers)
{
    AlbumThumbnailCache cache;
    const LibraryAsset cover = *library->fetchAssets(FetchOptions::imagesNewestFirst(1)).firstObject();
    int delivered = 0;
    const auto id = cache.requestThumbnail(cover, 96, [&delivered](const QImage &) { ++delivered; });
    ASSERT_TRUE(id.has_value());
    cache.manager().cancelImageRequest(*id);
    imaging::workThreads()->waitForDone();
    waitFor([] { return false; }, 200);
    EXPECT_EQ(delivered, 0);
}

TEST_F(AlbumCoversTest, MemoryIsBoundedByCost)
{
    AlbumThumbnailCache cache;
    const auto photos = library->fetchAssets(FetchOptions::imagesNewestFirst());
    // 1200 × 1200 × 4 bytes each: two do not fit in 8 MiB together.
    for (int i = 0; i < 2; ++i) {
        // Waiting for each picture before asking for the next fixes the order in which they enter
        // the cache.
        bool done = false;
        cache.requestThumbnail(photos.objectAtIndex(i), 1200, [&done](const QImage &) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }
    // One picture takes 5,760,000 bytes and two take 11,520,000, above the 8,388,608 of the limit,
    // so the first has to make way for the second.
    EXPECT_EQ(cache.imageCount(), 1);
    EXPECT_TRUE(cache.containsImage(AlbumThumbnailCache::key(photos.objectAtIndex(1), 1200)));
    EXPECT_LE(cache.totalCost(), AlbumThumbnailCache::totalCostLimit);
}

} // namespace
