/*
 * Runs change transactions against real folders on disk and judges them by the files left behind
 * as well as by the result reported. A typical test writes photos, makes a library, gives it a
 * prompt that answers by itself, and passes a block to perform, which waits for the outcome. The
 * prompt must be set before a deletion is asked for, because without one the transaction fails.
 * Tests that redirect the Trash do so through environment variables, which the whole process
 * shares. One last test exercises ExifDate on bytes in memory, with no library.
 */
#include "platform/photolibrary/ExifDate.h"
#include "support/LibraryFixture.h"
#include "support/UnprivilegedUser.h"

#include <QBuffer>
#include <QFileInfo>
#include <QDirIterator>
#include <QMap>
#include <QStandardPaths>

namespace {

// Answers from inside confirmDeletion, so no dialog or extra turn of the event loop is needed. The
// count tells a deletion that was refused from one that was never put to the user.
class AnsweringDeletionPrompt : public DeletionPrompt
{
public:
    explicit AnsweringDeletionPrompt(bool confirm) : confirm(confirm) {}
    bool confirm;
    int asked = 0;
    void confirmDeletion(const QList<LibraryAsset> &, std::function<void(bool)> answer) override
    {
        ++asked;
        answer(confirm);
    }
};

class ChangeTransactionTest : public LibraryFixture
{
protected:
    // Turns the asynchronous change into a plain call. The optional stays empty until the callback
    // has run, so a failed transaction is still an answer; if none comes, the expectation fails
    // and a default result is returned.
    ChangeResult perform(PhotoLibrary &library, std::function<void(LibraryChanges &)> block)
    {
        std::optional<ChangeResult> result;
        library.performChanges(std::move(block), [&result](const ChangeResult &r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(ChangeResult{});
    }

    // Hidden files are listed too, so a temporary file left in the root shows up in a comparison.
    // Subfolders are not entered.
    QStringList rootFiles() const
    {
        QStringList names = QDir(root()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    QString trashFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    }
};

TEST_F(ChangeTransactionTest, NewPhotoCarriesItsDateAndNeverOverwrites)
{
    const QString output = writeImage(folder.path() + QStringLiteral("/out/compressed0.jpg"));
    // Local time, because the file name expected below spells out the local clock. Later
    // comparisons convert to UTC, so they hold in any time zone.
    const QDateTime taken(QDate(2019, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    // A file already holding the name the new photo would get.
    const QString firstName = QStringLiteral("Photo 2019-03-04 05.06.07.jpg");
    writeBytes(root() + QLatin1Char('/') + firstName, QByteArray("someone else's"));
    auto library = makeLibrary();

    const ChangeResult result = perform(*library, [&](LibraryChanges &changes) {
        AssetCreationRequest *request = changes.creationRequestForAssetFromImageAtFileURL(QUrl::fromLocalFile(output));
        ASSERT_NE(request, nullptr);
        request->setCreationDate(taken);
        // Neither a path without a file nor an .ini file gets a request. Such a refusal does not
        // spoil the transaction: the result below is still a success with exactly one new
        // identifier.
        EXPECT_EQ(changes.creationRequestForAssetFromImageAtFileURL(QUrl::fromLocalFile(folder.path() + QStringLiteral("/nothing.jpg"))), nullptr);
        EXPECT_EQ(changes.creationRequestForAssetFromImageAtFileURL(QUrl::fromLocalFile(folder.path() + QStringLiteral("/access.ini"))), nullptr);
    });
    ASSERT_TRUE(result.success) << result.error.toStdString();
    ASSERT_EQ(result.createdIdentifiers.size(), 1);
    const QString secondName = QStringLiteral("Photo 2019-03-04 05.06.07 (2).jpg");
    // An identifier is the library's tag, a colon and the file's name in the root, here the name
    // that was really used, with its " (2)".
    EXPECT_EQ(result.createdIdentifiers.first(), library->identifierTag() + QLatin1Char(':') + secondName);
    EXPECT_EQ(rootFiles(), (QStringList{secondName, firstName}));   // sorted: ' ' before '.'
    QFile untouched(root() + QLatin1Char('/') + firstName);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), QByteArray("someone else's"));

    const QString created = root() + QLatin1Char('/') + secondName;
    // The date has to arrive in two places, the EXIF block and the file's modification time.
    EXPECT_EQ(ExifDate::readOriginalDate(created, "jpeg"), taken.toUTC());
    EXPECT_EQ(QFileInfo(created).lastModified().toUTC(), taken.toUTC());
    // After a fresh load the identifier handed out by the transaction must still find the photo,
    // with the same date.
    library->reloadBlocking();
    const auto fetched = library->fetchAssetsWithLocalIdentifiers(result.createdIdentifiers, {});
    ASSERT_EQ(fetched.count(), 1);
    EXPECT_EQ(fetched.firstObject()->creationDate(), taken.toUTC());
}

TEST_F(ChangeTransactionTest, DeletionGoesToTheTrashOnlyWhenConfirmed)
{
    writeImage(root() + QStringLiteral("/old.jpg"));
    // No prompt, a refusal and a consent, in that order. The photo is written once before the
    // loop, so the consent has to come last: the first two cases must leave old.jpg in place for
    // the next one.
    struct Case { std::optional<bool> confirm; bool deleted; };
    for (const Case &c : {Case{std::nullopt, false}, Case{false, false}, Case{true, true}}) {
        auto library = makeLibrary();
        auto prompt = c.confirm ? std::make_shared<AnsweringDeletionPrompt>(*c.confirm) : nullptr;
        library->setDeletionPrompt(prompt);
        const LibraryAsset asset = *library->fetchAssets(FetchOptions{}).firstObject();
        const ChangeResult result = perform(*library, [asset](LibraryChanges &changes) { changes.deleteAssets({asset}); });
        EXPECT_EQ(result.success, c.deleted);
        EXPECT_EQ(QFile::exists(root() + QStringLiteral("/old.jpg")), !c.deleted);
        if (prompt)
            EXPECT_EQ(prompt->asked, 1);
    }
    EXPECT_TRUE(QFile::exists(trashFolder() + QStringLiteral("/old.jpg")));
}

TEST_F(ChangeTransactionTest, DeletionOnAFreshAccountLandsInTheHomeTrash)
{
    // A data folder that does not exist yet, as on a new account.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // Neither "fresh" nor "data" is created here, so the deletion has to make the whole path down
    // to the Trash itself.
    const QString data = folder.path() + QStringLiteral("/fresh/data");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    writeImage(root() + QStringLiteral("/first.jpg"));
    auto library = makeLibrary();
    library->setDeletionPrompt(std::make_shared<AnsweringDeletionPrompt>(true));
    const LibraryAsset asset = *library->fetchAssets(FetchOptions{}).firstObject();
    const ChangeResult result = perform(*library, [asset](LibraryChanges &changes) { changes.deleteAssets({asset}); });
    // Put back before the first ASSERT, which would leave the function and let later tests inherit
    // the redirected folder.
    qputenv("XDG_DATA_HOME", previous);

    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/Trash/files/first.jpg")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/Trash/info/first.jpg.trashinfo")));
    // The photo must not end up in a "files" folder under the working directory, where a relative
    // Trash path would put it.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/files/first.jpg")));
}

TEST_F(ChangeTransactionTest, FailedTransactionLeavesTheLibraryAsItWas)
{
    writeImage(root() + QStringLiteral("/keep.jpg"));
    writeImage(root() + QStringLiteral("/vanishing.jpg"));
    const QString output = writeImage(folder.path() + QStringLiteral("/out/compressed0.jpg"));
    auto library = makeLibrary();
    library->setDeletionPrompt(std::make_shared<AnsweringDeletionPrompt>(true));
    const auto assets = library->fetchAssets(FetchOptions{});
    ASSERT_EQ(assets.count(), 2);
    // Removed behind the library's back after the fetch, so the asset list still names a file that
    // is gone.
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/vanishing.jpg")));
    // Taken after the removal, so the expected state is keep.jpg alone: no new photo, and the
    // deletion that was possible not done either.
    const QStringList before = rootFiles();

    // One new photo and two deletions, one of which can no longer happen: nothing happens.
    const ChangeResult result = perform(*library, [&](LibraryChanges &changes) {
        changes.creationRequestForAssetFromImageAtFileURL(QUrl::fromLocalFile(output));
        changes.deleteAssets(assets.objects());
    });
    EXPECT_FALSE(result.success);
    EXPECT_EQ(rootFiles(), before);
}

// Every file below a folder (hidden ones too) with its bytes.
QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Keys are relative to the folder, and a file that cannot be opened is recorded as "?"
        // instead of being dropped, so it still counts in a comparison.
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

TEST_F(ChangeTransactionTest, FailureHalfWayThroughPutsEveryFileBack)
{
    writeImage(root() + QStringLiteral("/keep.jpg"));
    // Different colours give the files different bytes, so a rollback that swapped two of them
    // would be noticed.
    writeImage(root() + QStringLiteral("/first.jpg"), QSize(64, 48), {}, QColor(10, 200, 30));
    writeImage(root() + QStringLiteral("/shared.jpg"), QSize(64, 48), {}, QColor(40, 40, 220));
    // The same photo under the same relative path in both folders counts as one asset, which is
    // why only two are doomed below although three files are to go.
    ASSERT_TRUE(QFile::copy(root() + QStringLiteral("/shared.jpg"), cloud() + QStringLiteral("/shared.jpg")));
    const QString output = writeImage(folder.path() + QStringLiteral("/out/compressed0.jpg"));
    const QString data = folder.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(data));
    auto library = makeLibrary();
    library->setDeletionPrompt(std::make_shared<AnsweringDeletionPrompt>(true));
    library->reloadBlocking();
    QList<LibraryAsset> doomed;
    for (const LibraryAsset &asset : library->fetchAssets(FetchOptions{}))
        if (asset.fileName() != QLatin1String("keep.jpg"))
            doomed.append(asset);
    ASSERT_EQ(doomed.size(), 2);
    // Fixes the order of deletion: first.jpg, then shared.jpg, whose cloud copy is the one that
    // fails. By then there are finished steps to undo.
    std::sort(doomed.begin(), doomed.end(), [](const LibraryAsset &a, const LibraryAsset &b) { return a.fileName() < b.fileName(); });
    const auto rootBefore = contentsOf(root());
    const auto cloudBefore = contentsOf(cloud());

    // The cloud folder is a read-only share. Everything passes the checks; the new photo is
    // written, first.jpg and the local shared.jpg go to the Trash, and only then does the
    // shared copy refuse to move.
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    qputenv("HOME", QFile::encodeName(data));
    ChangeResult result;
    {
        // Permission bits do not stop root, so under a root account the read-only folder would
        // refuse nothing.
        UnprivilegedUser user(folder.path());
        ASSERT_TRUE(user.ok());
        // Moving a file out needs write permission on its folder. Read and execute stay, so the
        // cloud copy can still be listed and read and the checks beforehand pass.
        QFile::setPermissions(cloud(), QFile::ReadOwner | QFile::ExeOwner);
        result = perform(*library, [&](LibraryChanges &changes) {
            ASSERT_NE(changes.creationRequestForAssetFromImageAtFileURL(QUrl::fromLocalFile(output)), nullptr);
            changes.deleteAssets(doomed);
        });
        QFile::setPermissions(cloud(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("XDG_DATA_HOME", previousData);
    qputenv("HOME", previousHome);

    EXPECT_FALSE(result.success);
    // The error must name the file that refused, not merely say that something failed.
    EXPECT_TRUE(result.error.contains(cloud() + QStringLiteral("/shared.jpg"))) << result.error.toStdString();
    EXPECT_EQ(contentsOf(root()), rootBefore);
    EXPECT_EQ(contentsOf(cloud()), cloudBefore);
    // The search goes through all of Trash, so a leftover info record fails the test just as a
    // leftover photo does.
    EXPECT_TRUE(contentsOf(data + QStringLiteral("/Trash")).isEmpty()) << contentsOf(data + QStringLiteral("/Trash")).keys().join(u' ').toStdString();
}

// No prompt is set here: a transaction that deletes nothing does not need one.
TEST_F(ChangeTransactionTest, EmptyTransactionSucceeds)
{
    auto library = makeLibrary();
    EXPECT_TRUE(perform(*library, [](LibraryChanges &) {}).success);
}

TEST(ExifDateTest, WritesAndReadsBackWithOffsetKeepingOtherSegments)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "jpeg"));
    // 23:59:58 at five hours behind UTC is 04:59:58 on 1 January 2022 in UTC. Losing the offset
    // would therefore change the hour, the day and the year.
    const QDateTime when(QDate(2021, 12, 31), QTime(23, 59, 58), Qt::OffsetFromUTC, -5 * 3600);
    const QByteArray dated = ExifDate::withOriginalDate(jpeg, when);
    ASSERT_FALSE(dated.isEmpty());
    // Written again over its own EXIF: replaced, not stacked.
    const QByteArray redated = ExifDate::withOriginalDate(dated, when.addDays(1));
    // Equal length shows that the old block was replaced; a second one beside it would make the
    // file longer.
    EXPECT_EQ(redated.size(), dated.size());
    QImage decoded;
    EXPECT_TRUE(decoded.loadFromData(redated, "jpeg"));
    EXPECT_EQ(decoded.size(), QSize(16, 16));
    // The length is given because the two zero bytes would otherwise end the string after "Exif".
    const qsizetype app1 = redated.indexOf(QByteArray("Exif\0\0", 6));
    ASSERT_GT(app1, 0);
    // The slice runs from the EXIF header to the end of the file, so parseBlock has to cope with
    // the image data that follows the block.
    EXPECT_EQ(ExifDate::parseBlock(redated.mid(app1)), when.addDays(1).toUTC());
    EXPECT_TRUE(ExifDate::withOriginalDate(QByteArray("not a jpeg"), when).isEmpty());
}

} // namespace
