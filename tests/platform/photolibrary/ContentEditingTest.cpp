/*
 * Tests how a photo library hands out the full-size file of a photo and how a file is copied from
 * the cloud folder into the library root. The library tests write images under root() or cloud(),
 * load a library and request an asset through one shared helper, which waits for the asynchronous
 * answer. The others call the copy function directly, using its progress callback to shrink the
 * source, raise the cancel flag or add files while the copy runs. Failed copies are judged by what
 * they leave on disk: target, partial files and folders.
 */
#include "platform/photolibrary/FileDownload.h"
#include "support/LibraryFixture.h"

#include <QDirIterator>
#include <QRandomGenerator>

namespace {

class ContentEditingTest : public LibraryFixture
{
protected:
    // Turns the asynchronous request into a plain return value by waiting until the callback has
    // run. The result has two levels: an empty optional means the request answered with nothing,
    // while a filled one may still lack fullSizeImageURL. When progress is given, the reported
    // values are appended in the order they arrive.
    std::optional<ContentEditingInput> input(PhotoLibrary &library, const LibraryAsset &asset, bool network,
                                             QList<double> *progress = nullptr)
    {
        ContentEditingInputRequestOptions options;
        options.networkAccessAllowed = network;
        if (progress)
            options.progressHandler = [progress](double value) { progress->append(value); };
        int calls = 0;
        std::optional<ContentEditingInput> answer;
        library.requestContentEditingInput(asset, options, [&](const std::optional<ContentEditingInput> &in) {
            ++calls;
            answer = in;
        });
        // The callback must not run inside the request call itself; the answer has to arrive
        // later, while waitFor is waiting.
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        return answer;
    }

    // Matches the marker anywhere in the name and includes hidden files, so a partial copy with a
    // leading dot is found too. A folder that does not exist gives an empty list, the same as a
    // clean one.
    QStringList leftovers(const QString &dir)
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pelorin"));
    }
};

TEST_F(ContentEditingTest, LocalPhotoAnswersItsFileAndCloudPhotoNoneWithoutNetwork)
{
    writeImage(root() + QStringLiteral("/Trip/here.jpg"));
    writeImage(cloud() + QStringLiteral("/Trip/there.jpg"));
    auto library = makeLibrary();
    const auto here = input(*library, assetNamed(*library, QStringLiteral("Trip/here.jpg")), false);
    ASSERT_TRUE(here && here->fullSizeImageURL);
    EXPECT_EQ(here->fullSizeImageURL->toLocalFile(), root() + QStringLiteral("/Trip/here.jpg"));
    EXPECT_FALSE(here->isInCloud);

    const auto there = input(*library, assetNamed(*library, QStringLiteral("Trip/there.jpg")), false);
    // Being in the cloud without network access is still an answer: the input is there, with
    // isInCloud set and no URL. The request must not have fetched the file as a side effect
    // either.
    ASSERT_TRUE(there.has_value());
    EXPECT_FALSE(there->fullSizeImageURL.has_value());
    EXPECT_TRUE(there->isInCloud);
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/Trip/there.jpg")));
}

TEST_F(ContentEditingTest, DownloadCopiesIntoTheRootWithProgress)
{
    writeImage(cloud() + QStringLiteral("/Trip/there.jpg"), QSize(800, 600));
    auto library = makeLibrary();
    const LibraryAsset asset = assetNamed(*library, QStringLiteral("Trip/there.jpg"));
    QList<double> progress;
    const auto downloaded = input(*library, asset, true, &progress);
    ASSERT_TRUE(downloaded && downloaded->fullSizeImageURL);
    const QString local = root() + QStringLiteral("/Trip/there.jpg");
    EXPECT_EQ(downloaded->fullSizeImageURL->toLocalFile(), local);
    QFile a(local), b(cloud() + QStringLiteral("/Trip/there.jpg"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    ASSERT_FALSE(progress.isEmpty());
    // Equal neighbouring values pass; a value lower than the one before it fails.
    EXPECT_TRUE(std::is_sorted(progress.cbegin(), progress.cend()));
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
    EXPECT_TRUE(leftovers(root() + QStringLiteral("/Trip")).isEmpty());
    // Now on this device, also for requests without network access.
    const auto again = input(*library, asset, false);
    ASSERT_TRUE(again && again->fullSizeImageURL);
}

TEST_F(ContentEditingTest, CancelledDownloadAnswersNoneOnceAndLeavesNothing)
{
    QByteArray big(48 * 1024 * 1024, Qt::Uninitialized);
    // fillRange counts 32-bit words, so the 48 MiB buffer is 12,582,912 of them. The fixed seed
    // gives the same bytes on each run.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(big.data()), big.size() / 4);
    writeImage(cloud() + QStringLiteral("/Trip/big.jpg"));
    {
        // The inner scope closes the file, so all appended bytes are on disk before the library
        // loads it.
        QFile file(cloud() + QStringLiteral("/Trip/big.jpg"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(big);   // trailing bytes after the image: still a photo, now a slow copy
    }
    auto library = makeLibrary();
    const LibraryAsset asset = assetNamed(*library, QStringLiteral("Trip/big.jpg"));
    ContentEditingInputRequestOptions options;
    options.networkAccessAllowed = true;
    int calls = 0;
    // Starts out filled, so the later check for an empty answer can pass only if the callback
    // assigned one.
    std::optional<ContentEditingInput> answer = ContentEditingInput{};
    const RequestID id = library->requestContentEditingInput(asset, options, [&](const std::optional<ContentEditingInput> &in) {
        ++calls;
        answer = in;
    });
    library->cancelContentEditingInputRequest(id);
    ASSERT_TRUE(waitFor([&] { return calls > 0; }));
    EXPECT_FALSE(answer.has_value());
    // The copy stops and cleans up on its own thread, and is over before the test's folder goes.
    EXPECT_TRUE(waitFor([&] { return leftovers(root() + QStringLiteral("/Trip")).isEmpty(); }));
    EXPECT_TRUE(PhotoLibrary::fileThreadPool()->waitForDone(5000));
    // With the pool idle, a second callback queued by the worker would be delivered here, which is
    // what gives the count of one below its meaning.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/Trip/big.jpg")));
}

TEST_F(ContentEditingTest, SourceThatShrinksMidCopyFailsWithoutHalfAFile)
{
    const QString source = folder.path() + QStringLiteral("/source.bin");
    writeBytes(source, QByteArray(4 * 1024 * 1024, 'x'));
    const QString target = root() + QStringLiteral("/copied.bin");
    std::atomic<bool> cancelled{false};
    bool cut = false;
    // The cloud folder goes away while the first megabyte is being written.
    const auto result = FileDownload::copy(source, target, [&](double fraction) {
        // A report of 0 is ignored, so the source is cut after some progress has been made, and
        // the flag makes that happen once.
        if (fraction > 0 && !cut) {
            cut = true;
            QFile::resize(source, 0);
        }
    }, cancelled);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(leftovers(root()).isEmpty());
}

TEST_F(ContentEditingTest, DownloadNeverReplacesAFile)
{
    const QString source = folder.path() + QStringLiteral("/source.bin");
    writeBytes(source, QByteArray(1000, 'x'));
    const QString target = root() + QStringLiteral("/taken.bin");
    writeBytes(target, QByteArray("mine"));
    std::atomic<bool> cancelled{false};
    // The source is whole and the flag is not set, so the existing target is what must make the
    // copy fail. The contents are checked afterwards, since a failed result alone would not show
    // that the file was left untouched.
    EXPECT_FALSE(FileDownload::copy(source, target, {}, cancelled).ok);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
    EXPECT_TRUE(leftovers(root()).isEmpty());
}

TEST_F(ContentEditingTest, DownloadCancelledBeforeItBeganMakesNothing)
{
    const QString source = folder.path() + QStringLiteral("/source.bin");
    writeBytes(source, QByteArray(1000, 'x'));
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(FileDownload::copy(source, root() + QStringLiteral("/Trip/copied.bin"), {}, cancelled).ok);
    // The target's parent folder did not exist, so its absence shows that the flag was honoured
    // before any folder was made.
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/Trip")));
}

TEST_F(ContentEditingTest, FailedDownloadTakesBackOnlyTheEmptyFoldersItMade)
{
    // The source shrinks (or the copy is cancelled) once the first megabyte is written, when the
    // target's folders are made; `before` exists beforehand, `during` is written meanwhile.
    struct Case {
        const char *name;
        const char *before;
        const char *during;
        // True stops the copy through the flag, false by cutting the source to zero bytes; both
        // ways must clean up alike.
        bool cancel;
        QStringList left;   // the folders under the root afterwards
    };
    // The target is always Trip/Day/copied.bin. With Trip there beforehand, Day is removed but
    // Trip stays, although it is empty. With mine.jpg in Trip, Day goes and Trip stays; with
    // mine.jpg in Trip/Day, neither folder is empty, so both stay.
    const Case cases[] = {
        {"two new levels", nullptr, nullptr, false, {}},
        {"cancelled", nullptr, nullptr, true, {}},
        {"an album that was there", "Trip", nullptr, false, {QStringLiteral("Trip")}},
        {"a file put in the new album meanwhile", nullptr, "Trip/mine.jpg", false, {QStringLiteral("Trip")}},
        {"a file put in the deeper folder meanwhile", nullptr, "Trip/Day/mine.jpg", false,
         {QStringLiteral("Trip"), QStringLiteral("Trip/Day")}},
    };
    const QString source = folder.path() + QStringLiteral("/source.bin");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the previous one may have cut it to zero bytes.
        writeBytes(source, QByteArray(4 * 1024 * 1024, 'x'));
        if (c.before)
            ASSERT_TRUE(QDir().mkpath(root() + QLatin1Char('/') + QLatin1String(c.before)));
        std::atomic<bool> cancelled{false};
        bool cut = false;
        const auto result = FileDownload::copy(source, root() + QStringLiteral("/Trip/Day/copied.bin"), [&](double fraction) {
            if (fraction > 0 && !cut) {
                cut = true;
                if (c.during)
                    writeBytes(root() + QLatin1Char('/') + QLatin1String(c.during), QByteArray("mine"));
                if (c.cancel)
                    cancelled = true;
                else
                    QFile::resize(source, 0);
            }
        }, cancelled);
        EXPECT_FALSE(result.ok);
        QStringList left;
        QDirIterator it(root(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            left.append(QDir(root()).relativeFilePath(it.next()));
        // The iterator promises no order, so the list is sorted to match the expected one, where
        // Trip comes before Trip/Day.
        left.sort();
        EXPECT_EQ(left, c.left);
        if (c.during)
            EXPECT_TRUE(QFile::exists(root() + QLatin1Char('/') + QLatin1String(c.during)));
        // Clears the root for the next case. It also succeeds when Trip is already gone, as after
        // the first two cases.
        ASSERT_TRUE(QDir(root() + QStringLiteral("/Trip")).removeRecursively());
    }
}

TEST_F(ContentEditingTest, PhotoGoneSinceTheLoadHasNoFile)
{
    writeImage(root() + QStringLiteral("/gone.jpg"));
    auto library = makeLibrary();
    const LibraryAsset asset = assetNamed(*library, QStringLiteral("gone.jpg"));
    // The file goes after the load, so the library still knows the asset. Even with network access
    // allowed the answer must come, but without a URL.
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/gone.jpg")));
    const auto answer = input(*library, asset, true);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->fullSizeImageURL.has_value());
}

} // namespace

TEST_F(ContentEditingTest, LocalFileAnswersWhatTheLoadFoundAndKnowsOfDownloads)
{
    writeImage(root() + QStringLiteral("/Trip/here.jpg"));
    writeImage(cloud() + QStringLiteral("/Trip/there.jpg"));
    auto library = makeLibrary();
    const auto here = library->localFile(assetNamed(*library, QStringLiteral("Trip/here.jpg")));
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(here->path, root() + QStringLiteral("/Trip/here.jpg"));
    EXPECT_EQ(here->bytes, QFileInfo(here->path).size());

    const LibraryAsset there = assetNamed(*library, QStringLiteral("Trip/there.jpg"));
    // The asset is known to the library, but its file is still in the cloud folder alone.
    EXPECT_FALSE(library->localFile(there).has_value());
    ASSERT_TRUE(input(*library, there, true).has_value());
    const auto copied = library->localFile(there);   // the asset fetched before the download
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->path, root() + QStringLiteral("/Trip/there.jpg"));
    // The size must be that of the cloud original, so the download has to update what the library
    // knows about the file, not just its path.
    EXPECT_EQ(copied->bytes, QFileInfo(cloud() + QStringLiteral("/Trip/there.jpg")).size());

    // Another library's photo, and no photo, have no file here.
    const QString elsewhere = folder.path() + QStringLiteral("/Elsewhere");
    writeImage(elsewhere + QStringLiteral("/a.jpg"));
    auto other = PhotoLibrary::create(LibraryConfiguration{elsewhere, {}, folder.path() + QStringLiteral("/index"),
                                                           folder.path() + QStringLiteral("/access.ini")});
    // This library is created directly instead of through makeLibrary, so the test grants it
    // access itself before looking up its photo.
    other->setAuthorization(true);
    EXPECT_FALSE(library->localFile(assetNamed(*other, QStringLiteral("a.jpg"))).has_value());
    EXPECT_FALSE(library->localFile(LibraryAsset()).has_value());
}
