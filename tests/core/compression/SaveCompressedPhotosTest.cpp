/*
 * Runs CompressionModel against photo files in temporary library folders and checks what
 * compressing, saving and removing leave on disk. Most tests take the same path: photos are
 * written, the library is opened, compress() fills the results, save() adds copies to the library,
 * and removeOriginals() asks through a deletion prompt before moving originals to the Trash.
 * Outcomes are read from the model's notice, its list of saved originals, the files themselves and
 * the library's listing after a reload. The identifiers listed before a save must be recorded
 * first, because new copies are recognised by not being among them.
 */
#include "support/CompressionModelFixture.h"

#include "core/compression/CompressionModel.h"
#include "core/compression/FileCreationDate.h"
#include "platform/photolibrary/ExifDate.h"
#include "platform/preferences/Preferences.h"
#include "support/TestEnvironment.h"
#include "support/UnprivilegedUser.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <sys/stat.h>

namespace {

using Notice = CompressionModel::Notice;

QString trashFolder()
{
    // Worked out on each call, so the path follows XDG_DATA_HOME if a test changes it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
}

bool isInTrash(const QString &fileName)
{
    // Matches the exact name, so a file that the Trash stored under another name would not count.
    return QFileInfo::exists(trashFolder() + QLatin1Char('/') + fileName);
}

void setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // ReadWrite keeps the photo's bytes, where WriteOnly alone would truncate the file;
    // setFileTime() needs the file open.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Holds one library, the model working on it and the identifiers it listed at the start. A test
// may fill these through runOverFourPhotos() or by hand, but newPhotos() needs both lib and before
// to be set.
class SaveCompressedPhotosTest : public ::testing::Test
{
protected:
    // Tests here change the keep-date preference, so each starts from cleared preferences rather
    // than from what the last one set.
    void SetUp() override { TestEnvironment::clearPreferences(); }

    // Compressed photos a, b, c and an unchanged one, u; a run over them.
    void runOverFourPhotos()
    {
        // These three shrink and so give results; their names matter, since later checks look for
        // them by name in the library and in the Trash.
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
        // Cannot be made smaller, so it gives no result and is counted in failedCount() instead:
        // four photos in, three results and one failure.
        TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("u.png")));
        lib = library.open();
        // Has to come before any save: newPhotos() treats whatever is missing from this list as
        // added.
        before = library.identifiers();
        model = std::make_unique<CompressionModel>(lib, library.assetsByName(), countingHooks());
        QCoro::waitFor(model->compress());
        ASSERT_EQ(model->results().size(), 3u);
        ASSERT_EQ(model->failedCount(), 1);
    }

    // The photos a save added: what the library lists now and did not before.
    QList<LibraryAsset> newPhotos() const
    {
        // A set makes each lookup cheap while the whole listing is walked.
        const QSet<QString> old(before.cbegin(), before.cend());
        QList<LibraryAsset> added;
        // The listing is refreshed from the folder first, so that files added or removed since the
        // library was opened are taken into account.
        lib->reloadBlocking();
        for (const LibraryAsset &asset : lib->fetchAssets(FetchOptions::imagesNewestFirst()))
            if (!old.contains(asset.localIdentifier()))
                added.append(asset);
        return added;
    }

    // Members are destroyed in reverse order, so the model and lib go before the library whose
    // folder they work on.
    TestPhotoLibrary library;
    std::shared_ptr<PhotoLibrary> lib;
    QStringList before;
    std::unique_ptr<CompressionModel> model;
};

TEST_F(SaveCompressedPhotosTest, CreationDateIsTheSaveTimeOrTheOriginalFilesDate)
{
    const QDateTime photoTaken(QDate(2019, 5, 4), QTime(10, 30, 0), Qt::UTC);
    for (bool keepDate : {false, true}) {
        SCOPED_TRACE(keepDate ? "keep date on" : "keep date off");
        // Hides the fixture's member of the same name, so each pass has a fresh library with one
        // photo and the first pass's copy cannot be counted in the second.
        TestPhotoLibrary library;
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
        // The file was born just now, so setting its modification time back to 2019 is what makes
        // 2019 the original's date.
        setModificationTime(library.pathInRoot(QStringLiteral("a.jpg")), photoTaken);
        auto lib = library.open();
        const QStringList existing = library.identifiers();
        CompressionModel model(lib, library.assetsByName(), countingHooks());
        QCoro::waitFor(model.compress());
        ASSERT_EQ(model.results().size(), 1u);

        // Set after compress() and before save(), which shows that the choice made at saving time
        // is the one that counts.
        Preferences::shared()->setKeepOriginalDate(keepDate);
        // One second of slack allows for a date kept in whole seconds: a copy saved at 12:00:05.7
        // and dated 12:00:05 still passes against 12:00:04.7.
        const QDateTime saveStarted = QDateTime::currentDateTimeUtc().addSecs(-1);
        QCoro::waitFor(model.save(false));
        EXPECT_EQ(model.notice(), Notice::saved);
        EXPECT_FALSE(model.saving());

        // newPhotos() would look at the fixture's lib and before, which this test leaves unset, so
        // the same comparison is made here with the local ones.
        QList<LibraryAsset> added;
        lib->reloadBlocking();
        for (const LibraryAsset &asset : lib->fetchAssets(FetchOptions::imagesNewestFirst()))
            if (!existing.contains(asset.localIdentifier()))
                added.append(asset);
        ASSERT_EQ(added.size(), 1);
        // Compared in whole seconds, so a lost fraction does not matter.
        if (keepDate)
            EXPECT_EQ(added.front().creationDate().toSecsSinceEpoch(), photoTaken.toSecsSinceEpoch());
        else
            EXPECT_GE(added.front().creationDate(), saveStarted);
    }
}

TEST_F(SaveCompressedPhotosTest, KeptDateIsTheDateThePhotoRecordsNotWhenItsFileWasCopied)
{
    // Taken in 2017 at UTC+2, its file copied here just now.
    const QDateTime taken(QDate(2017, 6, 1), QTime(10, 0, 0), Qt::OffsetFromUTC, 2 * 3600);
    const QString path = library.pathInRoot(QStringLiteral("old.jpg"));
    TestPhotoLibrary::writeLargeJpeg(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Gives back the JPEG's bytes with the date written in; an empty array means that failed,
    // hence the check before the file is overwritten.
    const QByteArray dated = ExifDate::withOriginalDate(file.readAll(), taken);
    file.close();
    ASSERT_FALSE(dated.isEmpty());
    // Rewriting the file leaves its modification time at now, so 2017 can come only from the date
    // inside the photo.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(dated), dated.size());
    file.close();
    // QDateTime compares moments, not the way they are written: 10:00 at UTC+2 equals 08:00 UTC.
    EXPECT_EQ(FileCreationDate::of(path), taken);

    lib = library.open();
    before = library.identifiers();
    const QList<PHPhotoAssetPtr> assets = library.assetsByName();
    ASSERT_EQ(assets.size(), 1);
    ASSERT_EQ(assets.front()->asset().creationDate().toUTC(), taken.toUTC());   // the library's own date
    Preferences::shared()->setKeepOriginalDate(true);
    CompressionModel model(lib, assets, countingHooks());
    QCoro::waitFor(model.compress());
    ASSERT_EQ(model.results().size(), 1u);
    QCoro::waitFor(model.save(false));
    EXPECT_EQ(model.notice(), Notice::saved);
    const QList<LibraryAsset> added = newPhotos();
    ASSERT_EQ(added.size(), 1);
    // Dated as the library dates its original, so it sorts next to it.
    EXPECT_EQ(added.front().creationDate().toUTC(), taken.toUTC());
}

TEST_F(SaveCompressedPhotosTest, SaveThatAddedNoCopyEndsWithTheFailureNotice)
{
    runOverFourPhotos();
    // The run's files are gone (cleaned up meanwhile): the transaction succeeds, adding nothing.
    for (const CompressedPhoto &photo : model->results())
        ASSERT_TRUE(QFile::remove(photo.outputURL.toLocalFile()));
    // Both passes use the same model, so the failed first save must also leave it able to run a
    // second.
    for (bool removing : {false, true}) {
        SCOPED_TRACE(removing ? "with removal" : "without removal");
        // Without this the second pass could be reading the notice left by the first.
        model->clearNotice();
        QCoro::waitFor(model->save(removing));
        EXPECT_EQ(model->notice(), removing ? Notice::saveBeforeRemovalFailed : Notice::saveFailed);
        // No original may be offered for removal when no copy of it was made.
        EXPECT_TRUE(model->savedOriginals().isEmpty());
        EXPECT_TRUE(newPhotos().isEmpty());
    }
}

TEST_F(SaveCompressedPhotosTest, RemovingAPhotoTakesItsCloudCopyOrNothingIfACopyCannotGo)
{
    // a.jpg is on this device and in the cloud folder; b.jpg only here.
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
    // Same name and bytes in both folders, which the library treats as one photo with two files.
    ASSERT_TRUE(QFile::copy(library.pathInRoot(QStringLiteral("a.jpg")), library.cloudPath() + QStringLiteral("/a.jpg")));
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("b.jpg")));
    lib = library.open();
    before = library.identifiers();
    // Three files but two photos: the two files named a.jpg share one entry.
    ASSERT_EQ(before.size(), 2);
    model = std::make_unique<CompressionModel>(lib, library.assetsByName(), countingHooks());
    QCoro::waitFor(model->compress());
    ASSERT_EQ(model->results().size(), 2u);
    QCoro::waitFor(model->save(true));
    ASSERT_EQ(model->notice(), Notice::savedBeforeRemoval);

    // A read-only share: the cloud copy cannot be moved, so nothing is.
    const QString data = library.folder.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // The Trash and the home folder where the ordinary user can reach them.
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    // Environment variables belong to the whole process, so both are kept here and put back once
    // the removals are done.
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    qputenv("HOME", QFile::encodeName(data));
    {
        // Root ignores folder permissions, so the removal has to run as an ordinary user for the
        // read-only folder to have an effect. The block limits that to this one attempt.
        UnprivilegedUser user(library.folder.path());
        ASSERT_TRUE(user.ok());
        // Moving a file out of a folder needs write permission on the folder, not on the file.
        // Reading and entering stay allowed, so the copy can still be found.
        QFile::setPermissions(library.cloudPath(), QFile::ReadOwner | QFile::ExeOwner);
        QCoro::waitFor(model->removeOriginals());
        // Given back inside the block, so that the second attempt below can move the cloud copy.
        QFile::setPermissions(library.cloudPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(library.deletionPrompt->questions, 1);
    EXPECT_TRUE(model->removalError().contains(library.cloudPath() + QStringLiteral("/a.jpg")))
        << model->removalError().toStdString();
    // b.jpg has no cloud copy and could have been moved, yet it stays too: one file that cannot go
    // holds back the whole removal.
    for (const QString &path : {library.pathInRoot(QStringLiteral("a.jpg")), library.pathInRoot(QStringLiteral("b.jpg")),
                                library.cloudPath() + QStringLiteral("/a.jpg")})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // Both are still offered, which is what lets the next call try again.
    EXPECT_EQ(model->savedOriginals().size(), 2);

    // Writable again: every file of both photos goes, and they stay gone after a reload.
    QCoro::waitFor(model->removeOriginals());
    // Restored before the checks, so a failing one cannot leave it changed; the Trash is therefore
    // looked up under data directly rather than through trashFolder().
    qputenv("XDG_DATA_HOME", previousData);
    qputenv("HOME", previousHome);
    EXPECT_TRUE(model->removalError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(library.pathInRoot(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(library.cloudPath() + QStringLiteral("/a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(library.pathInRoot(QStringLiteral("b.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Trash/files/a.jpg")));
    lib->reloadBlocking();
    // Looked up by identifier, so a photo that had lost just one of its two files would still be
    // found and fail the check.
    for (const QString &identifier : before)
        EXPECT_EQ(lib->fetchAssetsWithLocalIdentifiers({identifier}, {}).count(), 0) << identifier.toStdString();
}

TEST(FileCreationDate, IsTheEarlierOfBirthAndModificationAndNoneForAMissingFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copied.png"));
    TestPhotoLibrary::writeUnshrinkablePhoto(path);
    // A photo copied between disks: born now, but modified long ago.
    const QDateTime modified(QDate(2015, 8, 1), QTime(9, 0, 0), Qt::UTC);
    // Birth is now and modification is 2015, so the earlier of the two is the modification time.
    setModificationTime(path, modified);
    EXPECT_EQ(FileCreationDate::of(path), modified);
    // A missing file gives an empty optional, not an invalid date.
    EXPECT_FALSE(FileCreationDate::of(folder.filePath(QStringLiteral("gone.jpg"))).has_value());
}

TEST_F(SaveCompressedPhotosTest, RemovalDeletesOnlyOriginalsWhoseCopiesWereSaved)
{
    runOverFourPhotos();
    // Copy of b cannot become a library photo: the save skips it and still succeeds.
    const auto results = model->results();
    // Results follow the order of the assets, sorted by name, so index 1 is b.jpg. The file still
    // exists but holds no bytes.
    ASSERT_TRUE(QFile::resize(results.at(1).outputURL.toLocalFile(), 0));

    QCoro::waitFor(model->save(true));
    // Two copies out of three are enough for the success notice; the photo left out shows in what
    // removal touches.
    EXPECT_EQ(model->notice(), Notice::savedBeforeRemoval);
    EXPECT_EQ(newPhotos().size(), 2);

    QCoro::waitFor(model->removeOriginals());
    EXPECT_EQ(library.deletionPrompt->questions, 1);
    EXPECT_TRUE(isInTrash(QStringLiteral("a.jpg")));
    EXPECT_TRUE(isInTrash(QStringLiteral("c.jpg")));
    EXPECT_FALSE(QFileInfo::exists(library.pathInRoot(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(library.pathInRoot(QStringLiteral("c.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QStringLiteral("b.jpg"))));   // its copy never made
    EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QStringLiteral("u.png"))));   // unchanged: untouched

    // Again: nothing left to remove, nothing asked.
    QCoro::waitFor(model->removeOriginals());
    // The count stays at 1 because removed originals leave the list, and an empty list puts no
    // question.
    EXPECT_EQ(library.deletionPrompt->questions, 1);
    EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QStringLiteral("b.jpg"))));
    EXPECT_EQ(newPhotos().size(), 2);   // the copies stay
}

TEST_F(SaveCompressedPhotosTest, CopiesAreNoMoreOpenThanTheirOriginalsAndCarryTheMark)
{
    // Fixed at 022 so that the expected modes do not depend on the environment. It holds for the
    // whole process, so it is put back before the first check that could end the test.
    const mode_t previous = ::umask(022);
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QString::fromLatin1(name)));
    // A private photo, one for the family group, and one for everyone.
    ::chmod(QFile::encodeName(library.pathInRoot(QStringLiteral("a.jpg"))).constData(), 0600);
    ::chmod(QFile::encodeName(library.pathInRoot(QStringLiteral("b.jpg"))).constData(), 0660);
    ::chmod(QFile::encodeName(library.pathInRoot(QStringLiteral("c.jpg"))).constData(), 0666);
    lib = library.open();
    before = library.identifiers();
    model = std::make_unique<CompressionModel>(lib, library.assetsByName(), countingHooks());
    QCoro::waitFor(model->compress());
    QCoro::waitFor(model->save(false));
    ::umask(previous);
    ASSERT_EQ(model->notice(), Notice::saved);

    QList<unsigned> modes;
    for (const LibraryAsset &copy : newPhotos()) {
        const auto file = lib->localFile(copy);
        ASSERT_TRUE(file);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file->path).constData(), &st), 0);
        // Keeps the permission bits and drops the file type, which st_mode also holds.
        modes.append(st.st_mode & 0777);
        EXPECT_TRUE(lib->isSavedCopy(copy)) << file->path.toStdString();
    }
    // The listing is ordered by date, which need not follow a, b, c, so the modes are compared as
    // a sorted set.
    std::sort(modes.begin(), modes.end());
    // Each original's mode loses the bits in 022: 0600 stays 0600, 0660 becomes 0640 and 0666
    // becomes 0644.
    EXPECT_EQ(modes, (QList<unsigned>{0600, 0640, 0644}));   // the umask's 022 taken off too
    // The mark must tell copies from originals, so photos listed before the save must not carry
    // it.
    for (const LibraryAsset &original : lib->fetchAssetsWithLocalIdentifiers(before, {}))
        EXPECT_FALSE(lib->isSavedCopy(original)) << original.localIdentifier().toStdString();
}

TEST_F(SaveCompressedPhotosTest, OriginalReplacedSinceItWasCompressedIsLeftInPlace)
{
    runOverFourPhotos();
    QCoro::waitFor(model->save(true));
    ASSERT_EQ(model->notice(), Notice::savedBeforeRemoval);
    // An editor saves over b.jpg while the question waits: a new file under the old name.
    const QString edited = library.pathInRoot(QStringLiteral(".edited.jpg"));
    TestPhotoLibrary::writeLargeJpeg(edited, {200, 150});
    // rename() swaps in another file under the same name, so a check by name alone would take it
    // for the photo that was compressed.
    ASSERT_TRUE(::rename(QFile::encodeName(edited).constData(),
                         QFile::encodeName(library.pathInRoot(QStringLiteral("b.jpg"))).constData()) == 0);
    // And c.jpg is rewritten in place (same file, new bytes).
    {
        // Appending keeps the same file and changes its size and contents, the case that a check
        // of the file's identity would miss. The block closes the file, so the bytes are written
        // before the removal starts.
        QFile c(library.pathInRoot(QStringLiteral("c.jpg")));
        ASSERT_TRUE(c.open(QIODevice::Append));
        c.write("more");
    }

    QCoro::waitFor(model->removeOriginals());
    // Changed originals are skipped one by one and a.jpg still goes, unlike a file that cannot be
    // moved, which stops the whole removal.
    EXPECT_TRUE(isInTrash(QStringLiteral("a.jpg")));
    EXPECT_FALSE(isInTrash(QStringLiteral("b.jpg")));
    EXPECT_FALSE(isInTrash(QStringLiteral("c.jpg")));
    EXPECT_TRUE(QFileInfo(library.pathInRoot(QStringLiteral("b.jpg"))).size() > 0);
    EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QStringLiteral("c.jpg"))));
    EXPECT_TRUE(model->removalError().contains(QStringLiteral("b.jpg changed since it was compressed")))
        << model->removalError().toStdString();
    EXPECT_TRUE(model->removalError().contains(QStringLiteral("c.jpg changed since it was compressed")));
    // They stay offered; a is gone from the list.
    EXPECT_EQ(model->savedOriginals().size(), 2);
}

TEST_F(SaveCompressedPhotosTest, DeclinedRemovalKeepsOriginalsAndCopies)
{
    runOverFourPhotos();
    QCoro::waitFor(model->save(true));
    ASSERT_EQ(model->notice(), Notice::savedBeforeRemoval);
    // The prompt still counts the question but answers no.
    library.deletionPrompt->confirm = false;

    QCoro::waitFor(model->removeOriginals());
    EXPECT_EQ(library.deletionPrompt->questions, 1);
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "u.png"})
        EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QString::fromLatin1(name)))) << name;
    // Declining does not undo the save: all three copies remain.
    EXPECT_EQ(newPhotos().size(), 3);
}

TEST_F(SaveCompressedPhotosTest, RefusedSaveReportsTheFailureAndRemovesNothing)
{
    runOverFourPhotos();
    // The library's folder turns into a plain file: nothing can be added to it.
    const QString root = library.rootPath();
    const QString aside = root + QStringLiteral(".aside");
    for (bool removing : {false, true}) {
        SCOPED_TRACE(removing ? "with removal" : "without removal");
        // Moving the folder aside keeps its photos intact, so the pass can put them back before
        // looking at what was added.
        ASSERT_TRUE(QDir().rename(root, aside));
        {
            QFile blocker(root);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        model->clearNotice();
        QCoro::waitFor(model->save(removing));
        EXPECT_EQ(model->notice(), removing ? Notice::saveBeforeRemovalFailed : Notice::saveFailed);
        EXPECT_FALSE(model->saving());
        // The plain file must go first, as the folder cannot take its name back while it is there.
        ASSERT_TRUE(QFile::remove(root));
        ASSERT_TRUE(QDir().rename(aside, root));

        EXPECT_TRUE(model->savedOriginals().isEmpty());
        // The failed save offered no originals, so this returns without asking.
        QCoro::waitFor(model->removeOriginals());
        EXPECT_EQ(library.deletionPrompt->questions, 0);
        EXPECT_EQ(newPhotos().size(), 0);
    }
    // Title and text belong to the last pass, the one with removal, which is why the message
    // mentions the originals.
    EXPECT_EQ(model->noticeTitle(), QStringLiteral("Error"));
    EXPECT_EQ(model->noticeMessage(), QStringLiteral("There was an error saving the compressed photos. please try "
                                                     "again later. Originals weren't removed."));
}

TEST_F(SaveCompressedPhotosTest, SecondTapWhileSavingIsIgnoredButALaterSaveDuplicates)
{
    runOverFourPhotos();
    // A QCoro task starts running when called, not when awaited, so saving() is already true on
    // the next line.
    auto first = model->save(false);
    EXPECT_TRUE(model->saving());
    QCoro::waitFor(model->save(false));   // ignored: a save is running
    // The first save must finish before its copies are counted: three, not six, shows that the
    // second call added nothing.
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(newPhotos().size(), 3);

    QCoro::waitFor(model->save(false));
    // Saving does not look for earlier copies, so a second full save adds three more.
    EXPECT_EQ(newPhotos().size(), 6);
    EXPECT_EQ(model->notice(), Notice::saved);
    EXPECT_EQ(model->noticeTitle(), QStringLiteral("Photos Saved"));
    EXPECT_EQ(model->noticeMessage(), QStringLiteral("Compressed photos saved to your photo library!"));
}

TEST_F(SaveCompressedPhotosTest, SavingNoResultsCreatesNothingAndFollowsTheTransaction)
{
    TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("u.png")));
    lib = library.open();
    before = library.identifiers();
    CompressionModel model(lib, library.assetsByName(), countingHooks());
    QCoro::waitFor(model.compress());
    ASSERT_TRUE(model.results().empty());

    QCoro::waitFor(model.save(true));
    // With no results the empty save counts as a success, whereas having results and adding none
    // of them is a failure.
    EXPECT_EQ(model.notice(), Notice::savedBeforeRemoval);
    EXPECT_TRUE(newPhotos().isEmpty());
    QCoro::waitFor(model.removeOriginals());
    // Nothing was saved, so nothing is offered for removal, even though the notice is the one that
    // precedes a removal.
    EXPECT_EQ(library.deletionPrompt->questions, 0);
    EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QStringLiteral("u.png"))));
}

TEST(CompressionModelNotice, RawValuesAndClearingFromScripts)
{
    EXPECT_EQ(CompressionModel::rawValue(Notice::saved), QStringLiteral("saved"));
    EXPECT_EQ(CompressionModel::rawValue(Notice::savedBeforeRemoval), QStringLiteral("savedBeforeRemoval"));
    EXPECT_EQ(CompressionModel::rawValue(Notice::saveFailed), QStringLiteral("saveFailed"));
    EXPECT_EQ(CompressionModel::rawValue(Notice::saveBeforeRemovalFailed), QStringLiteral("saveBeforeRemovalFailed"));

    // Handling notices needs neither a library nor photos.
    CompressionModel model(nullptr, QList<PhotoAssetPtr>{});
    // Goes through Qt's property system by name, the way a script would, rather than through the
    // C++ setter.
    model.setProperty("notice", QVariant::fromValue(Notice::savedBeforeRemoval));
    EXPECT_EQ(model.notice(), Notice::savedBeforeRemoval);
    EXPECT_EQ(model.property("noticeRawValue").toString(), QStringLiteral("savedBeforeRemoval"));
    EXPECT_TRUE(model.noticeOffersRemoval());
    // An invalid QVariant means no notice: the optional becomes empty and the title blank.
    model.setProperty("notice", QVariant());
    EXPECT_FALSE(model.notice().has_value());
    EXPECT_TRUE(model.noticeTitle().isEmpty());
}

} // namespace
