/*
 * Runs image requests against photos written to a temporary library and checks the size, pixels,
 * report and number of answers that come back. Most tests write a photo, build a library over it,
 * look the asset up by name and ask an ImageManager for a picture. Answers arrive through a
 * callback after the call, so each test waits for them before checking. Some tests also install a
 * static observer that is told how a request was answered; it is called on a work thread, so what
 * it collects is guarded by a mutex.
 */
#include "platform/photolibrary/ImageManager.h"
#include "platform/imaging/WorkThreads.h"
#include "support/BackgroundWork.h"
#include "support/LibraryFixture.h"
#include "platform/photolibrary/SharedThumbnails.h"

#include <QFileInfo>
#include <QImageReader>
#include <mutex>

namespace {

// Keeps the library of the current test and wraps the two steps most tests share: making a photo
// and waiting for its final picture.
class ImageManagerTest : public LibraryFixture
{
protected:
    // One call of the result handler. A request may call it several times, with degraded pictures
    // first.
    struct Answer
    {
        QImage image;
        ImageResultInfo info;
    };

    // Collects answers until the last one is not degraded, then returns them in order of arrival,
    // so last() is the final picture. The manager lives only for this call, so no two calls share
    // one, and what a later call finds already made must come from outside the manager.
    QList<Answer> request(const LibraryAsset &asset, QSize target, ContentMode mode, std::optional<ImageRequestOptions> options)
    {
        ImageManager manager;
        QList<Answer> answers;
        manager.requestImage(asset, target, mode, options, [&answers](const QImage &image, const ImageResultInfo &info) {
            answers.append({image, info});
        });
        EXPECT_TRUE(waitFor([&] { return !answers.isEmpty() && !answers.last().info.degraded; }));
        return answers;
    }

    // Writes the file before making the library, so that the new library finds it. A second call
    // replaces the library, but earlier files stay in the root.
    LibraryAsset photo(const QString &name, QSize size, QColor color = QColor(200, 80, 40))
    {
        writeImage(root() + QLatin1Char('/') + name, size, {}, color);
        library = makeLibrary();
        return assetNamed(*library, name);
    }

    // Replaced by each photo() call. Tests that need several files write them all and then assign
    // it themselves.
    std::shared_ptr<PhotoLibrary> library;
};

TEST_F(ImageManagerTest, ImagesFitOrFillTheTarget)
{
    const LibraryAsset asset = photo(QStringLiteral("big.jpg"), QSize(1600, 1200));
    struct Case { QSize target; ContentMode mode; ImageResizeMode resize; QSize expected; };
    // 1600x1200 filling 430x430 is scaled by 430/1200 to 573x430: Fast leaves the overhang, Exact
    // cuts it off to 430x430. Fitting into 200x200 scales by 1/8 to 200x150, where nothing hangs
    // over, so both resize modes must agree.
    const Case cases[] = {
        {{430, 430}, ContentMode::AspectFill, ImageResizeMode::Exact, {430, 430}},
        {{430, 430}, ContentMode::AspectFill, ImageResizeMode::Fast, {573, 430}},
        {{200, 200}, ContentMode::AspectFit, ImageResizeMode::Fast, {200, 150}},
        {{200, 200}, ContentMode::AspectFit, ImageResizeMode::Exact, {200, 150}},
    };
    for (const Case &c : cases) {
        ImageRequestOptions options;
        options.resizeMode = c.resize;
        // With this delivery mode no degraded picture may come first, which is why exactly one
        // answer is expected below.
        options.deliveryMode = ImageDeliveryMode::HighQualityFormat;
        const auto answers = request(asset, c.target, c.mode, options);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers.last().image.size(), c.expected) << c.target.width() << " mode " << int(c.mode);
    }
}

// A grid tile's 480-pixel request of a camera-sized JPEG is decoded at the smallest DCT scale
// (1/8, 1/4, 1/2) that still covers it, never whole and resampled afterwards.
TEST_F(ImageManagerTest, TileRequestOfALargeJpegDecodesAtTheCoveringDctScale)
{
    // "needed" is the picture fitted into 480x480, and "decoded" is what the JPEG decoder must
    // deliver before the last scaling. For 4000x3000, fitting gives 480x360, and 1/8 gives
    // 500x375, which still covers it.
    struct Case { const char *name; QSize picture; QSize needed; QSize decoded; };
    const Case cases[] = {
        {"camera.jpg", {4000, 3000}, {480, 360}, {500, 375}},     // 1/8
        {"upright.jpg", {3000, 4000}, {360, 480}, {375, 500}},    // 1/8
        {"medium.jpg", {1600, 1200}, {480, 360}, {800, 600}},     // 1/2: 1/4 would be 400 wide
    };
    // The observer runs on a work thread while the test reads the list on its own.
    std::mutex mutex;
    QList<ImageRequestReport> reports;
    ImageManager::setRequestObserver([&](const ImageRequestReport &report) {
        std::lock_guard lock(mutex);
        reports.append(report);
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LibraryAsset asset = photo(QString::fromLatin1(c.name), c.picture);
        {
            // Drops the reports of the previous case, so that the single report expected below
            // belongs to this request.
            std::lock_guard lock(mutex);
            reports.clear();
        }
        const auto answers = request(asset, QSize(480, 480), ContentMode::AspectFit, std::nullopt);
        // The caller gets the fitted size and not the decoded one: 500x375 is still brought down
        // to 480x360.
        EXPECT_EQ(answers.last().image.size(), c.needed);
        std::lock_guard lock(mutex);
        // One report for the whole request, even if the handler was called more than once.
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.front().answer, ImageRequestReport::Answer::Decoded);
        EXPECT_EQ(reports.front().picture, c.picture);
        EXPECT_EQ(reports.front().needed, c.needed);
        EXPECT_EQ(reports.front().decoded, c.decoded);
    }
    // The observer is static and refers to the local mutex and list, so it must be gone before
    // they are.
    ImageManager::setRequestObserver({});
}

// Makes the same check on a picture larger than the cell and on one smaller. 1200x600 is halved to
// fill 300x300, and 240x120 is enlarged 2.5 times; both must then be cut evenly on the left and
// right.
TEST_F(ImageManagerTest, ExactAspectFillKeepsTheMiddleWhetherShrinkingOrEnlarging)
{
    // Red and blue bands at the sides, outside the square middle that a square cell keeps.
    for (const QSize size : {QSize(1200, 600), QSize(240, 120)}) {
        // Saved as PNG below, which is lossless, so the band edges reach the decoder unblurred.
        QImage bands(size, QImage::Format_RGB32);
        bands.fill(Qt::green);
        // A sixth of the width lies wholly outside the middle square. At 1200x600 the bands cover
        // x 0 to 199 and 1000 to 1199, while the square keeps 300 to 899.
        const int band = size.width() / 6;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < band; ++x) {
                bands.setPixelColor(x, y, Qt::red);
                bands.setPixelColor(size.width() - 1 - x, y, Qt::blue);
            }
        }
        // The width in the name keeps the two pictures apart, as the second library also holds the
        // first file.
        const QString name = QStringLiteral("bands%1.png").arg(size.width());
        ASSERT_TRUE(bands.save(root() + QLatin1Char('/') + name));
        library = makeLibrary();
        const LibraryAsset asset = assetNamed(*library, name);
        ImageRequestOptions options;
        options.resizeMode = ImageResizeMode::Exact;
        options.deliveryMode = ImageDeliveryMode::HighQualityFormat;
        const QImage image = request(asset, QSize(300, 300), ContentMode::AspectFill, options).last().image;
        ASSERT_EQ(image.size(), QSize(300, 300)) << size.width();
        // Left edge, centre and right edge of the middle row. A crop that started at the left
        // would show red at x 0, one that ended at the right would show blue at x 299, and
        // squeezing the whole picture in would show both.
        for (const QPoint at : {QPoint(0, 150), QPoint(150, 150), QPoint(299, 150)}) {
            const QColor color = image.pixelColor(at);
            EXPECT_TRUE(color.green() > 200 && color.red() < 60 && color.blue() < 60) << size.width() << " at x " << at.x();
        }
    }
}

// Follows one photo through the shared cache: the first request has thumbnails stored, a second is
// answered from them though the pixels changed, and a third ignores them because the modification
// time changed.
TEST_F(ImageManagerTest, ThumbnailIsSharedInTheFreedesktopCacheAndUsedWhileCurrent)
{
    const LibraryAsset asset = photo(QStringLiteral("shared.jpg"), QSize(1200, 900), Qt::blue);
    const QString path = root() + QStringLiteral("/shared.jpg");
    // The picture itself is not looked at; the request is made for the thumbnails it leaves
    // behind.
    request(asset, QSize(300, 300), ContentMode::AspectFill, std::nullopt);
    const QString large = SharedThumbnails::fileFor(path, 256);
    // The thumbnail is written in the background, possibly after the request was answered, so its
    // file has to be waited for.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(large); }));
    const QImage stored(large);
    // The photo's URI and its modification time in whole seconds are stored as text in the
    // thumbnail. They tie it to one state of one file and let a reader notice that it is stale.
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::URI")), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::MTime")), QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    // The size limits the longer side: 1200x900 becomes 256x192.
    EXPECT_EQ(std::max(stored.width(), stored.height()), 256);
    // Neither group nor others may read the thumbnail, since it shows the content of a private
    // photo.
    EXPECT_EQ(QFileInfo(large).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Waits for the larger size as well, so that neither file is still to be written when the
    // photo is replaced below.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(SharedThumbnails::fileFor(path, 512)); }));

    // Same modification time, other pixels: the cached thumbnail answers.
    const QDateTime modified = QFileInfo(path).lastModified();
    // Rewriting the file also moves its modification time, so the old time is put back. Only the
    // pixels now differ from what the cache holds.
    writeImage(path, QSize(1200, 900), {}, Qt::red);
    setModified(path, modified);
    QImage answered = request(asset, QSize(200, 200), ContentMode::AspectFit, std::nullopt).last().image;
    // Blue can only come from the stored thumbnail, because the file on disk is red by now.
    EXPECT_GT(qBlue(answered.pixel(answered.width() / 2, answered.height() - 2)), 150);

    // A newer file makes the cached one stale.
    setModified(path, modified.addSecs(10));
    // Ten seconds is well above the whole-second resolution of the stored time, so the thumbnail
    // no longer matches and the red file must be decoded.
    answered = request(asset, QSize(200, 200), ContentMode::AspectFit, std::nullopt).last().image;
    EXPECT_GT(qRed(answered.pixel(answered.width() / 2, answered.height() - 2)), 150);
}

// However far the work has come when the cancel arrives, the handler must be called exactly once,
// with a null image and the cancelled flag.
TEST_F(ImageManagerTest, CancelledRequestAnswersOnlyThatItWasCancelled)
{
    const LibraryAsset asset = photo(QStringLiteral("c.jpg"), QSize(800, 600));
    ImageManager manager;
    QList<ImageResultInfo> infos;
    QList<QImage> images;
    const RequestID id = manager.requestImage(asset, QSize(100, 100), ContentMode::AspectFit, std::nullopt,
                                              [&](const QImage &image, const ImageResultInfo &info) {
                                                  images.append(image);
                                                  infos.append(info);
                                              });
    manager.cancelImageRequest(id);
    ASSERT_TRUE(waitFor([&] { return !infos.isEmpty(); }));
    // Lets all work finish and then delivers queued events, so that a late second answer would be
    // in the list before it is counted.
    imaging::workThreads()->waitForDone();
    QCoreApplication::processEvents();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos.first().cancelled);
    EXPECT_TRUE(images.first().isNull());
}

// Cancelled work costs no more than it must: a request still waiting for a work thread is
// dropped unread, and one cancelled while it decodes goes to nobody and is not written back to
// the shared thumbnails. The one writer takes its work in order, so once a later photo's
// thumbnail is written, the cancelled ones would have been.
TEST_F(ImageManagerTest, CancelledWorkIsNeitherDecodedNorWrittenBack)
{
    for (const char *name : {"waiting.jpg", "decoding.jpg", "later.jpg"})
        writeImage(root() + QLatin1Char('/') + QLatin1String(name), QSize(1200, 900));
    library = makeLibrary();
    auto asset = [&](const char *name) { return assetNamed(*library, QLatin1String(name)); };
    ImageManager manager;
    std::mutex mutex;
    QList<ImageRequestReport> reports;
    // Written by the test thread and read by the observer on a work thread, hence atomic. The
    // observer cannot know the id itself, because requestImage returns it only after the work is
    // queued.
    std::atomic<RequestID> cancelOnDecoded{InvalidRequestID};
    ImageManager::setRequestObserver([&](const ImageRequestReport &report) {
        {
            // The inner scope frees the mutex before the observer calls cancelImageRequest, so it
            // is not held while the manager runs.
            std::lock_guard lock(mutex);
            reports.append(report);
        }
        // Told on the work thread after the decode and before anything is done with it.
        if (report.answer == ImageRequestReport::Answer::Decoded && report.path.endsWith(QLatin1String("/decoding.jpg")))
            manager.cancelImageRequest(cancelOnDecoded.load());
    });
    QHash<QString, QList<ImageResultInfo>> answers;
    // Files each answer under the photo's name. The key is captured by value because the handler
    // runs after this lambda has returned.
    auto ask = [&](const char *name) {
        const QString key = QLatin1String(name);
        return manager.requestImage(asset(name), QSize(300, 300), ContentMode::AspectFit, std::nullopt,
                                    [&answers, key](const QImage &image, const ImageResultInfo &info) {
                                        // A cancelled answer must never carry a picture.
                                        EXPECT_TRUE(image.isNull() || !info.cancelled);
                                        answers[key].append(info);
                                    });
    };
    {
        // While the pool is held no request can start. That makes sure the first one is cancelled
        // while still waiting, and that the second one's id is stored before its decode can be
        // reported.
        HeldPool held(imaging::workThreads());
        manager.cancelImageRequest(ask("waiting.jpg"));
        cancelOnDecoded = ask("decoding.jpg");
    }
    // Asked last, so its thumbnail is also the last in the writer's order.
    ask("later.jpg");
    ASSERT_TRUE(settleBackgroundWork({imaging::workThreads()}));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(SharedThumbnails::fileFor(root() + QStringLiteral("/later.jpg"), 256)); }, 30000));
    ImageManager::setRequestObserver({});

    for (const char *name : {"waiting.jpg", "decoding.jpg"}) {
        SCOPED_TRACE(name);
        // A cancelled request still gets its one answer and is not silently dropped.
        ASSERT_EQ(answers[QLatin1String(name)].size(), 1);
        EXPECT_TRUE(answers[QLatin1String(name)].front().cancelled);
        // This check means something only after the wait for the later photo's thumbnail; before
        // that, the file might merely not have been written yet.
        EXPECT_FALSE(QFile::exists(SharedThumbnails::fileFor(root() + QLatin1Char('/') + QLatin1String(name), 256)));
    }
    ASSERT_EQ(answers[QStringLiteral("later.jpg")].size(), 1);
    EXPECT_FALSE(answers[QStringLiteral("later.jpg")].front().cancelled);
    // The waiting one was never read: one report of it, and no decode.
    std::lock_guard lock(mutex);
    // Of the three reports, one is Cancelled, for the waiting photo. The one cancelled during its
    // decode still counts as Decoded, since it was reported before the cancel took hold.
    QStringList decoded;
    int cancelled = 0;
    for (const ImageRequestReport &report : std::as_const(reports)) {
        if (report.answer == ImageRequestReport::Answer::Cancelled)
            ++cancelled;
        else if (report.answer == ImageRequestReport::Answer::Decoded)
            decoded.append(QFileInfo(report.path).fileName());
    }
    EXPECT_EQ(reports.size(), 3);
    EXPECT_EQ(cancelled, 1);
    // Two work threads may finish in either order, so the names are sorted before comparing.
    decoded.sort();
    EXPECT_EQ(decoded.join(QStringLiteral(", ")).toStdString(), "decoding.jpg, later.jpg");
}

// A photo that cannot be shown must still be answered. A cloud-only one is also marked as such, so
// that a caller can tell it from a missing file.
TEST_F(ImageManagerTest, NoImageForCloudOnlyDamagedOrMissingPhotos)
{
    writeImage(cloud() + QStringLiteral("/far.jpg"));
    QByteArray cut;
    {
        // Written beside the root and not in it, so the whole picture is not listed as a fourth
        // photo.
        writeImage(folder.path() + QStringLiteral("/whole.jpg"), QSize(400, 300));
        QFile whole(folder.path() + QStringLiteral("/whole.jpg"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        cut = whole.readAll();
        // A third of the file keeps enough of its start for the library to list it, as the count
        // of 3 below requires, but not all the pixel data.
        cut.truncate(cut.size() / 3);
    }
    writeBytes(root() + QStringLiteral("/cut.jpg"), cut);
    writeImage(root() + QStringLiteral("/gone.jpg"));
    library = makeLibrary();
    const auto all = library->fetchAssets(FetchOptions{});
    ASSERT_EQ(all.count(), 3);
    // Deleted only after the fetch, so the asset in hand outlives its file.
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/gone.jpg")));
    for (const LibraryAsset &asset : all) {
        // For the truncated photo this is the whole check: request() fails the test if no final
        // answer comes.
        const auto answers = request(asset, QSize(100, 100), ContentMode::AspectFit, std::nullopt);
        const QString name = asset.fileName();
        if (name == QLatin1String("far.jpg")) {
            EXPECT_TRUE(answers.last().image.isNull());
            EXPECT_TRUE(answers.last().info.inCloud);
        } else if (name == QLatin1String("gone.jpg")) {
            EXPECT_TRUE(answers.last().image.isNull());
        }
        // A truncated photo gives no image or what could be decoded; it only must answer.
    }
}

TEST_F(ImageManagerTest, ImageDataIsTheFileAsStored)
{
    const LibraryAsset asset = photo(QStringLiteral("d.jpg"), QSize(40, 30));
    ImageManager manager;
    // The outer optional tells whether the handler was called, the inner one whether it brought
    // data. A single optional could not tell "no answer yet" from "answered without data".
    std::optional<std::optional<ImageData>> answer;
    manager.requestImageDataAndOrientation(asset, ImageDataRequestOptions{}, [&](const std::optional<ImageData> &data, const ImageResultInfo &) {
        answer = data;
    });
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    QFile file(root() + QStringLiteral("/d.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so decoding and encoding again would fail even if the picture looked
    // the same.
    EXPECT_EQ((*answer)->data, file.readAll());
    EXPECT_EQ((*answer)->format, QByteArray("jpeg"));
    // 1 is the EXIF value for an upright picture that needs no turning.
    EXPECT_EQ((*answer)->orientation, 1);
}

} // namespace
