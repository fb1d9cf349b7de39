/*
 * Exercises the photo picker's model against a photo library built over files in a folder:
 * loading, albums, selection, size look-ups and downloads. The fixture puts four photos of known
 * age on disk; a test then makes a model, loads it, acts on it and compares names, identifiers or
 * the photo objects themselves. Changes to the folder or to the access right are checked after
 * another load. Size look-ups and downloads answer through the event loop, so tests wait on a
 * condition or for the worker pools to settle. The library and the size cache belong to the
 * fixture, which lets a test look at them behind the model's back.
 */
#include "screens/picker/PhotoPickerModel.h"

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "support/PhotoFolder.h"
#include "support/BackgroundWork.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// Upper limit for one wait. QTest::qWaitFor returns as soon as its condition holds, so the full
// time is spent only when a test is about to fail.
constexpr int timeoutMs = 20000;

// A larger argument gives an older photo: 40 goes back 2400 seconds. The fixture's photos lie ten
// minutes apart, so the moments that pass between the calls can't change their order.
QDateTime minutesAgo(int minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes);
}

QStringList identifiers(const QList<PHPhotoAssetPtr> &photos)
{
    QStringList ids;
    for (const auto &photo : photos)
        ids.append(photo->localIdentifier());
    return ids;
}

QStringList fileNames(const QList<PHPhotoAssetPtr> &photos)
{
    QStringList names;
    for (const auto &photo : photos)
        names.append(photo->asset().fileName());
    return names;
}

QStringList titles(const QList<PickerAlbum> &albums)
{
    QStringList result;
    for (const auto &album : albums)
        result.append(album.title());
    return result;
}

class PhotoPickerModelTest : public ::testing::Test
{
protected:
    // Each test runs on a new fixture object. The library pointer is still null after this and is
    // set by makeModel.
    void SetUp() override
    {
        // Newest first: d (in "Album 2"), c and b (in "Album 10"), a (in the root).
        folder.addPhoto(QStringLiteral("a.jpg"), {64, 48}, 90, minutesAgo(40));
        folder.addPhoto(QStringLiteral("Album 10/b.jpg"), {64, 48}, 90, minutesAgo(30));
        folder.addPhoto(QStringLiteral("Album 10/c.jpg"), {64, 48}, 90, minutesAgo(20));
        folder.addPhoto(QStringLiteral("Album 2/d.jpg"), {64, 48}, 90, minutesAgo(10));
    }

    // Also sets the fixture's library, so a test may use that member only after this call. The
    // model comes back unloaded, which leaves room to attach a signal spy or to start the loads by
    // hand.
    std::unique_ptr<PhotoPickerModel> makeModel(std::optional<bool> allowed = true)
    {
        library = folder.library(allowed);
        return std::make_unique<PhotoPickerModel>(library, sizeCache);
    }

    // QCoro::waitFor runs a nested event loop until the task ends, so queued answers and signals
    // can be delivered during this call.
    static void load(PhotoPickerModel &model) { QCoro::waitFor(model.loadLibrary()); }

    // Searches the whole library and not the shown album, so the result doesn't depend on which
    // album is selected. Only the file name without its folder is compared, so names must be
    // unique across folders. Gives a null pointer when nothing matches.
    PHPhotoAssetPtr photoNamed(const PhotoPickerModel &model, const QString &name) const
    {
        for (const auto &photo : model.allAssets()) {
            if (photo->asset().fileName() == name)
                return photo;
        }
        return {};
    }

    // An empty result means no album has this title. Passed on to selectAlbum it would choose all
    // photos, so tests that depend on the album assert the id or check what is shown.
    std::optional<QString> albumID(const PhotoPickerModel &model, const QString &title) const
    {
        for (const auto &album : model.albums()) {
            if (album.title() == title)
                return album.id();
        }
        return std::nullopt;
    }

    static void toggle(PhotoPickerModel &model, const PHPhotoAssetPtr &photo) { QCoro::waitFor(model.toggle(photo)); }

    PhotoFolder folder;
    // Must stay declared before the size cache, whose initializer asks this directory for its file
    // path; members are built in the order of declaration.
    QTemporaryDir cacheDir;
    AssetsFileSizeCacheManager sizeCache{QUrl::fromLocalFile(cacheDir.filePath(QStringLiteral("cache.json")))};
    std::shared_ptr<PhotoLibrary> library;
};

TEST_F(PhotoPickerModelTest, LoadListsPhotosNewestFirstAndAlbumsInNaturalOrder)
{
    auto model = makeModel();
    // Attached before the load, since a spy counts only the signals sent after its construction.
    QSignalSpy revisions(model.get(), &PhotoPickerModel::albumRevisionChanged);
    load(*model);

    EXPECT_TRUE(model->hasLoadedLibrary());
    EXPECT_FALSE(model->permissionDenied());
    EXPECT_EQ(fileNames(model->allAssets()),
              (QStringList{QStringLiteral("d.jpg"), QStringLiteral("c.jpg"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_EQ(identifiers(model->assets()), identifiers(model->allAssets()));
    EXPECT_EQ(model->grid()->rowCount(), 4);
    EXPECT_EQ(model->selectedAlbumTitle(), QStringLiteral("All Photos"));
    EXPECT_EQ(model->albumRevision(), 1);
    EXPECT_EQ(revisions.count(), 1);

    // "Album 2" before "Album 10"; the smart albums without images (screenshots, panoramas)
    // and the whole library are not offered.
    const auto shown = titles(model->albums());
    // Plain string order would put "Album 10" first, because '1' sorts before '2'; the numbers
    // have to be compared as numbers.
    EXPECT_LT(shown.indexOf(QStringLiteral("Album 2")), shown.indexOf(QStringLiteral("Album 10")));
    for (const auto &album : model->albums()) {
        const auto &collection = album.collection;
        EXPECT_NE(collection.assetCollectionSubtype(), AssetCollectionSubtype::SmartAlbumUserLibrary);
        if (collection.assetCollectionType() == AssetCollectionType::SmartAlbum)
            EXPECT_FALSE(library->fetchAssets(collection, FetchOptions::imagesNewestFirst(1)).isEmpty())
                << qPrintable(album.title());
    }
    // The loop above checks that the offered smart albums have images; this one starts from the
    // library's own list and also catches an album with images that was left out. The whole
    // library is skipped because it has images and still isn't offered.
    for (const auto &smart : library->fetchAssetCollections(AssetCollectionType::SmartAlbum)) {
        const bool offered = albumID(*model, smart.localizedTitle().value_or(QString())).has_value();
        const bool hasImages = !library->fetchAssets(smart, FetchOptions::imagesNewestFirst(1)).isEmpty();
        if (smart.assetCollectionSubtype() != AssetCollectionSubtype::SmartAlbumUserLibrary)
            EXPECT_EQ(offered, hasImages) << qPrintable(smart.localIdentifier());
    }
}

TEST_F(PhotoPickerModelTest, OverlappingLoadsRunOneAfterTheOtherAndBothComplete)
{
    auto model = makeModel();
    // A QCoro task starts running when it is called, so both loads are under way before either is
    // waited for. Revision 2 shows that the second was not merged into the first, and 4 photos
    // instead of 8 that it replaced the list and did not append to it.
    auto first = model->loadLibrary();
    auto second = model->loadLibrary();
    QCoro::waitFor(first);
    QCoro::waitFor(second);
    EXPECT_EQ(model->albumRevision(), 2);
    EXPECT_EQ(model->allAssets().size(), 4);
}

TEST_F(PhotoPickerModelTest, AlbumSwitchReusesObjectsAndSizes)
{
    auto model = makeModel();
    load(*model);
    const auto c = photoNamed(*model, QStringLiteral("c.jpg"));
    model->requestSize(c);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->sizes().contains(c->localIdentifier()); }, timeoutMs));
    EXPECT_GT(model->sizes().value(c->localIdentifier()), 0);

    const auto album10 = albumID(*model, QStringLiteral("Album 10"));
    ASSERT_TRUE(album10);
    model->selectAlbum(album10);
    EXPECT_EQ(model->selectedAlbumTitle(), QStringLiteral("Album 10"));
    EXPECT_EQ(fileNames(model->assets()), (QStringList{QStringLiteral("c.jpg"), QStringLiteral("b.jpg")}));
    EXPECT_EQ(model->assets().first(), c);   // the same object, its size still known
    EXPECT_TRUE(model->grid()->index(0).data(PhotoGridModel::SizeRole).isValid());

    model->selectAlbum(std::nullopt);
    // Compares the shared pointers, so this asks for the same objects in the same order and not
    // just for equal photos.
    EXPECT_EQ(model->assets(), model->allAssets());
    model->selectAlbum(QStringLiteral("no such album"));
    EXPECT_EQ(model->selectedAlbumID(), std::nullopt);
}

TEST_F(PhotoPickerModelTest, SelectionKeepsTapOrderAcrossAlbumsAndReloadsUntilThePhotoIsGone)
{
    auto model = makeModel();
    load(*model);
    const auto a = photoNamed(*model, QStringLiteral("a.jpg"));
    const auto d = photoNamed(*model, QStringLiteral("d.jpg"));
    const auto b = photoNamed(*model, QStringLiteral("b.jpg"));
    toggle(*model, a);
    toggle(*model, d);
    toggle(*model, b);
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{a, d, b}));
    // Grid rows follow the shown list, so a photo's position in assets() is its row.
    EXPECT_TRUE(model->grid()->index(model->assets().indexOf(d)).data(PhotoGridModel::IsSelectedRole).toBool());

    model->selectAlbum(albumID(*model, QStringLiteral("Album 2")));   // holds only d
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{a, d, b}));

    load(*model);   // still there: same objects, same order
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{a, d, b}));
    // A reload must hand out the existing object for a photo that is still there. The selection is
    // compared by pointer, and callers holding a photo from before the load would otherwise no
    // longer match it.
    EXPECT_EQ(photoNamed(*model, QStringLiteral("a.jpg")), a);

    toggle(*model, d);   // a second tap deselects; the others keep their order
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{a, b}));

    ASSERT_TRUE(folder.remove(QStringLiteral("a.jpg")));
    load(*model);
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{b}));
    EXPECT_EQ(photoNamed(*model, QStringLiteral("a.jpg")), nullptr);
}

// Desktop selection: ranges, select all and drags add in the order they reach the photos,
// after what was selected before; photos only in cloud storage are passed over.
TEST_F(PhotoPickerModelTest, DesktopSelectionAddsInGestureOrderAndPassesOverCloudPhotos)
{
    // At 25 minutes it falls between c (20) and b (30), so it takes row 2 and the ranges and drags
    // below have to cross it.
    folder.addCloudPhoto(QStringLiteral("Album 10/cloud.jpg"), {64, 48}, 90, minutesAgo(25));
    auto model = makeModel();
    load(*model);
    // All Photos, newest first: d, c, cloud, b, a.
    ASSERT_EQ(fileNames(model->assets()), (QStringList{QStringLiteral("d.jpg"), QStringLiteral("c.jpg"),
                                                       QStringLiteral("cloud.jpg"), QStringLiteral("b.jpg"),
                                                       QStringLiteral("a.jpg")}));
    const auto names = [&] { return fileNames(model->selected()); };
    // A cell's tooltip tells look-alike photos apart by name and date.
    const QString tip = model->grid()->data(model->grid()->index(0), PhotoGridModel::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("d.jpg\n"))) << tip.toStdString();
    EXPECT_GT(tip.size(), QStringLiteral("d.jpg\n").size());

    // Shift+click with nothing toggled yet is a plain toggle; then the range runs from the last
    // toggled photo, either way, and leaves that photo where it was.
    QCoro::waitFor(model->selectRange(3));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b.jpg")}));
    // Runs from b in row 3 up to row 0. Row 2 is the cloud photo and is passed over, then c and d
    // are added in the order they are reached.
    QCoro::waitFor(model->selectRange(0));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")}));
    // Ctrl+click toggles one out of the middle and becomes the new start.
    toggle(*model, photoNamed(*model, QStringLiteral("c.jpg")));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b.jpg"), QStringLiteral("d.jpg")}));
    // The start is c in row 1, although that tap deselected it. Rows 1 to 4 are c, cloud, b and a:
    // c is added anew behind d, b keeps its first place, and a comes last.
    QCoro::waitFor(model->selectRange(4));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b.jpg"), QStringLiteral("d.jpg"), QStringLiteral("c.jpg"),
                                    QStringLiteral("a.jpg")}));

    // Select all in an album keeps the photos selected elsewhere, and their order.
    model->setSelected({photoNamed(*model, QStringLiteral("d.jpg"))});
    model->selectAlbum(albumID(*model, QStringLiteral("Album 10")));
    // The album shows c, cloud and b, so c and b go behind d, which isn't shown here.
    model->selectAllShown();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("d.jpg"), QStringLiteral("c.jpg"), QStringLiteral("b.jpg")}));
    model->selectAlbum(std::nullopt);
    model->selectAllShown();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("d.jpg"), QStringLiteral("c.jpg"), QStringLiteral("b.jpg"),
                                    QStringLiteral("a.jpg")}));
    // The compression screen gets them in that order.
    std::unique_ptr<CompressionSelection> selection(model->makeCompressionSelection());
    const auto &handed = selection->model()->assets();
    // Stops the test on a mismatch, so the loop below can't index past the end of the shorter
    // list.
    ASSERT_EQ(handed.size(), model->selected().size());
    for (qsizetype i = 0; i < handed.size(); ++i)
        EXPECT_EQ(handed.at(i).get(), model->selected().at(i).get()) << i;

    // A drag upwards from a to c, then back to b: c is let go again, what came before stays.
    model->setSelected({photoNamed(*model, QStringLiteral("d.jpg"))});
    model->beginDragSelection(4);
    // From row 4 to row 1 the drag covers a, b, the cloud photo and c, which adds a, b and c
    // behind d.
    model->dragSelectionTo(1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("d.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                    QStringLiteral("c.jpg")}));
    model->dragSelectionTo(3);
    // Row 0 takes c and d into the range. Going back to row 3 drops c again but must not drop d,
    // which the drag did not add.
    model->dragSelectionTo(0);   // over d, already selected before the drag
    model->dragSelectionTo(3);
    model->endDragSelection();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("d.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    model->dragSelectionTo(0);   // after the drag ended: nothing
    EXPECT_EQ(model->selectedCount(), 3);
}

TEST_F(PhotoPickerModelTest, TapWhileAnotherIsCheckedIsIgnored)
{
    auto model = makeModel();
    load(*model);
    const auto a = photoNamed(*model, QStringLiteral("a.jpg"));
    const auto b = photoNamed(*model, QStringLiteral("b.jpg"));

    // Not waited for yet: the task runs up to its first suspension, by which time the checking
    // flag is already set.
    auto first = model->toggle(a);
    EXPECT_TRUE(model->checkingSelection());
    QCoro::waitFor(model->toggle(b));   // returns at once
    QCoro::waitFor(first);
    EXPECT_FALSE(model->checkingSelection());
    // The tap on b was dropped, not queued: it isn't made up for after the first check ends.
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{a}));
}

TEST_F(PhotoPickerModelTest, VanishedShownAlbumFallsBackToAllPhotos)
{
    auto model = makeModel();
    load(*model);
    model->selectAlbum(albumID(*model, QStringLiteral("Album 10")));
    // Without this the check for no selected album further down would pass even if the album had
    // never been selected.
    ASSERT_TRUE(model->selectedAlbumID());

    ASSERT_TRUE(folder.removeFolder(QStringLiteral("Album 10")));
    load(*model);
    EXPECT_EQ(model->selectedAlbumID(), std::nullopt);
    EXPECT_EQ(model->selectedAlbumTitle(), QStringLiteral("All Photos"));
    EXPECT_EQ(fileNames(model->assets()), (QStringList{QStringLiteral("d.jpg"), QStringLiteral("a.jpg")}));
}

TEST_F(PhotoPickerModelTest, RevokedAccessEmptiesEverything)
{
    auto model = makeModel();
    load(*model);
    toggle(*model, photoNamed(*model, QStringLiteral("a.jpg")));
    model->selectAlbum(albumID(*model, QStringLiteral("Album 2")));

    // Changes the library object that the model already holds; the effect on the model is checked
    // after the next load.
    library->setAuthorization(false);
    load(*model);
    EXPECT_TRUE(model->permissionDenied());
    EXPECT_TRUE(model->allAssets().isEmpty());
    EXPECT_TRUE(model->assets().isEmpty());
    EXPECT_TRUE(model->albums().isEmpty());
    EXPECT_TRUE(model->selected().isEmpty());
    EXPECT_EQ(model->selectedAlbumID(), std::nullopt);
    // A refused load still counts as a finished one, and it raises the album revision as well.
    EXPECT_TRUE(model->hasLoadedLibrary());
    EXPECT_EQ(model->albumRevision(), 2);

    library->setAuthorization(true);
    load(*model);
    EXPECT_FALSE(model->permissionDenied());
    EXPECT_EQ(model->allAssets().size(), 4);
}

TEST_F(PhotoPickerModelTest, SizeLookUpsAreNotRepeatedAndWithdrawnOnesChangeNothing)
{
    auto model = makeModel();
    load(*model);
    const auto a = photoNamed(*model, QStringLiteral("a.jpg"));
    const auto b = photoNamed(*model, QStringLiteral("b.jpg"));

    model->requestSize(a);
    // Read before any event loop runs again, while the request is still open. The id identifies
    // this one look-up: if the second request below had started another, the id would differ.
    const QUuid pending = model->pendingSizeRequests().value(a->localIdentifier());
    ASSERT_FALSE(pending.isNull());
    model->requestSize(a);
    EXPECT_EQ(model->pendingSizeRequests().value(a->localIdentifier()), pending);

    model->requestSize(b);
    model->cancelSizeRequest(b);
    // Withdrawing b has to take its entry out as well, so this waits for the answer for a.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->pendingSizeRequests().isEmpty(); }, timeoutMs));
    // Any late answer for b has arrived once the library's file work is done and delivered.
    ASSERT_TRUE(settleBackgroundWork({PhotoLibrary::fileThreadPool(), imaging::workThreads()}));

    // Read from the file on disk, so the expected value doesn't come from the code under test.
    const qint64 sizeOfA = QFileInfo(QDir(folder.root()).filePath(QStringLiteral("a.jpg"))).size();
    EXPECT_EQ(model->sizes().value(a->localIdentifier()), sizeOfA);
    EXPECT_EQ(sizeCache.lookup(a->localIdentifier())->assetFileSize, sizeOfA);
    EXPECT_FALSE(model->sizes().contains(b->localIdentifier()));
    EXPECT_FALSE(sizeCache.lookup(b->localIdentifier()));

    // Known sizes come from the cache at once.
    auto other = std::make_unique<PhotoPickerModel>(library, sizeCache);
    load(*other);
    // No wait follows: with the size already in the shared cache, the value must be there when the
    // call returns and no request may be left open.
    other->requestSize(photoNamed(*other, QStringLiteral("a.jpg")));
    EXPECT_TRUE(other->pendingSizeRequests().isEmpty());
    EXPECT_EQ(other->sizes().value(a->localIdentifier()), sizeOfA);
}

TEST_F(PhotoPickerModelTest, VanishedFileSizesAsZeroAndOffersDownload)
{
    auto model = makeModel();
    load(*model);
    const auto c = photoNamed(*model, QStringLiteral("c.jpg"));
    // Removed after the load, so the model still lists a photo whose file is gone.
    ASSERT_TRUE(folder.remove(QStringLiteral("Album 10/c.jpg")));

    toggle(*model, c);
    // The default of -1 tells a recorded size of 0 from no entry at all.
    EXPECT_EQ(model->sizes().value(c->localIdentifier(), -1), 0);
    EXPECT_TRUE(model->selected().isEmpty());
    ASSERT_TRUE(model->notice());
    EXPECT_EQ(model->notice()->kind, PickerNotice::Kind::Download);
    EXPECT_EQ(model->notice()->id(), c->localIdentifier());
    EXPECT_FALSE(model->checkingSelection());
    // The zero stays in this model and isn't put in the shared cache, where another model would
    // take it for the known size.
    EXPECT_FALSE(sizeCache.lookup(c->localIdentifier()));
}

TEST_F(PhotoPickerModelTest, CloudPhotoDownloadsWithProgressThenSelects)
{
    folder.addCloudPhoto(QStringLiteral("cloud.jpg"), {1024, 768}, 95, minutesAgo(1));
    auto model = makeModel();
    load(*model);
    const auto photo = photoNamed(*model, QStringLiteral("cloud.jpg"));
    ASSERT_TRUE(photo);

    toggle(*model, photo);
    ASSERT_TRUE(model->notice());
    EXPECT_EQ(model->notice()->kind, PickerNotice::Kind::Download);
    // The wait below looks for any notice, so the old one has to go first or it would end at once.
    model->clearNotice();

    QList<double> progress;
    QObject::connect(model.get(), &PhotoPickerModel::downloadProgressChanged, [&] {
        // Progress is optional and can be unset when the signal comes, so only real values are
        // collected.
        if (model->downloadProgress())
            progress.append(*model->downloadProgress());
    });
    model->download(photo);
    EXPECT_TRUE(model->isDownloading());
    toggle(*model, photo);   // taps wait for the download
    EXPECT_TRUE(model->selected().isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->notice().has_value(); }, timeoutMs));
    EXPECT_EQ(model->notice()->kind, PickerNotice::Kind::Downloaded);
    EXPECT_FALSE(model->isDownloading());
    EXPECT_EQ(model->thumbnailRevision(), 1);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 0.0);
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The size is waited for separately from the notice. A missing entry reads as 0, so the
    // condition covers both no answer and an empty one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->sizes().value(photo->localIdentifier()) > 0; }, timeoutMs));

    toggle(*model, photo);
    EXPECT_EQ(model->selected(), (QList<PHPhotoAssetPtr>{photo}));
}

TEST_F(PhotoPickerModelTest, DownloadWithoutAFileFails)
{
    folder.addCloudPhoto(QStringLiteral("cloud.jpg"), {256, 192}, 95, minutesAgo(1));
    auto model = makeModel();
    load(*model);
    const auto photo = photoNamed(*model, QStringLiteral("cloud.jpg"));
    ASSERT_TRUE(photo);
    // Taken away after the load, so the model still offers the photo and only the download finds
    // out.
    ASSERT_TRUE(folder.removeCloud(QStringLiteral("cloud.jpg")));   // the share lost it

    model->download(photo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->notice().has_value(); }, timeoutMs));
    EXPECT_EQ(model->notice()->kind, PickerNotice::Kind::Failed);
    // A failure has a fixed id, unlike the download offer, which carries the photo's identifier.
    EXPECT_EQ(model->notice()->id(), QStringLiteral("failed"));
    EXPECT_FALSE(model->isDownloading());
    // A failed download must not leave a file under the photo's name in the library folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.root()).filePath(QStringLiteral("cloud.jpg"))));
}

TEST_F(PhotoPickerModelTest, DestroyedWhileLookUpsAndADownloadRun)
{
    folder.addCloudPhoto(QStringLiteral("cloud.jpg"), {2048, 1536}, 95, minutesAgo(1));
    auto model = makeModel();
    load(*model);
    for (const auto &photo : model->allAssets())
        model->requestSize(photo);
    // Kept in a local variable so that the task can be waited for after its model is gone.
    auto tap = model->toggle(photoNamed(*model, QStringLiteral("a.jpg")));
    model->download(photoNamed(*model, QStringLiteral("cloud.jpg")));
    // Destroys the model with the size requests, the tap and the download all started and none
    // waited for.
    model.reset();

    // Every answer still arrives, and finds nothing to touch.
    const QString downloaded = QDir(folder.root()).filePath(QStringLiteral("cloud.jpg"));
    // The download isn't tied to the model's lifetime: the file still has to appear in the library
    // folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(downloaded); }, timeoutMs));
    // The suspended tap must still run to its end. If destroying the model left it hanging, this
    // wait would not return.
    QCoro::waitFor(tap);
    // Every late answer is delivered, to a model that is gone.
    ASSERT_TRUE(settleBackgroundWork({PhotoLibrary::fileThreadPool(), imaging::workThreads()}));
}

} // namespace
