/*
 * Checks that removing a photo moves it to the Trash with a record of where it was, or else leaves
 * both the library and the Trash as they were. Most cases delete through a library transaction
 * with removeFromLibrary(), while the name limit and the volume rules call Trash::moveToTrash
 * directly. The home Trash is steered through XDG_DATA_HOME, which is process-wide and therefore
 * put back after each test. A replacement for renameat2 lets a test change files at the very
 * moment of a move. Further conditions come from scratch volumes, folder modes and a file-size
 * limit.
 */
#include "platform/photolibrary/Trash.h"
#include "support/LibraryFixture.h"
#include "support/ScratchVolume.h"
#include "support/UnprivilegedUser.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QUrl>
#include <csignal>
#include <dlfcn.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Every rename that must not replace passes here, the engine's and Qt's alike, so a test can act
// at the moment a file moves, as another program might. Without a hook it only renames.
std::mutex renameHookMutex;
// Guarded by renameHookMutex and empty by default. It receives the names just as the caller passed
// them, so they may be relative to the two folder descriptors.
std::function<void(const char *from, const char *to)> renameHook;

// The program's own definition is found before the C library's when the dynamic linker resolves
// the name, which is how calls from other libraries arrive here too. RTLD_NEXT then finds the
// definition that this one hides.
extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    std::function<void(const char *, const char *)> hook;
    {
        // The hook is copied under the lock and called after it is released, so a hook that itself
        // ends up in renameat2 does not deadlock on the mutex.
        const std::lock_guard lock(renameHookMutex);
        hook = renameHook;
    }
    if (hook)
        hook(from, to);
    using Rename = int (*)(int, const char *, int, const char *, unsigned int);
    // Looked up on the first call and kept; initialization of a local static is thread-safe, so
    // renames from several threads may race to it.
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    return real(fromDir, from, toDir, to, flags);
}

namespace {

void setRenameHook(std::function<void(const char *, const char *)> hook)
{
    const std::lock_guard lock(renameHookMutex);
    renameHook = std::move(hook);
}

class AlwaysYes : public DeletionPrompt
{
public:
    // Agrees before the call returns, so a transaction in these tests never waits for a person.
    void confirmDeletion(const QList<LibraryAsset> &, std::function<void(bool)> answer) override { answer(true); }
};

// The home Trash and the library both inside `data`, so a test can make either odd.
class TrashTest : public LibraryFixture
{
protected:
    QByteArray previousData;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        previousData = qgetenv("XDG_DATA_HOME");
        // Runs after the base SetUp, since folder is the fixture's, and after the old value was
        // saved.
        useDataFolder(folder.path() + QStringLiteral("/data"));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previousData); }

    // Creates the folder before pointing the variable at it. Tests that need the Trash elsewhere
    // call this again, and must do so before they ask for Trash::homeTrash().
    static void useDataFolder(const QString &data)
    {
        QDir().mkpath(data);
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    }

    // Removes one library photo through a transaction, as "Remove Originals" does; the time it
    // took goes to `milliseconds`.
    ChangeResult removeFromLibrary(const QString &libraryRoot, const QString &name, qint64 *milliseconds = nullptr,
                                   std::optional<imaging::FileIdentity> asRead = std::nullopt)
    {
        // A new library object is made and loaded for each call, so it picks up whatever the test
        // did to the files beforehand.
        auto library = PhotoLibrary::create(LibraryConfiguration{libraryRoot, {}, folder.path() + QStringLiteral("/index"),
                                                                 folder.path() + QStringLiteral("/access.ini")});
        library->setAuthorization(true);
        library->setDeletionPrompt(std::make_shared<AlwaysYes>());
        library->reloadBlocking();
        // The identifier is the library's tag, a colon and the name, for example "<tag>:a.jpg" for
        // a photo directly in the root.
        const auto found = library->fetchAssetsWithLocalIdentifiers({library->identifierTag() + QLatin1Char(':') + name}, {});
        EXPECT_EQ(found.count(), 1);
        // When the lookup fails, the expectation above records it and an empty asset goes on, so
        // the test ends with a failed check instead of reading a missing value.
        const LibraryAsset asset = found.firstObject().value_or(LibraryAsset());
        std::optional<ChangeResult> result;
        QElapsedTimer timer;
        // Started after the reload, so the measured time covers the transaction up to its callback
        // and not the scan.
        timer.start();
        library->performChanges(
            [asset, asRead](LibraryChanges &changes) {
                // With an identity the deletion is conditional: the file has to be the one that
                // was read earlier. Without one, whatever now bears the name is removed.
                if (asRead)
                    changes.deleteAsset(asset, *asRead);
                else
                    changes.deleteAssets({asset});
            },
            [&result](const ChangeResult &r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        if (milliseconds)
            *milliseconds = timer.elapsed();
        // The result is a local written by the callback, so the wait must come first. If it times
        // out, a default ChangeResult is returned.
        return result.value_or(ChangeResult{});
    }

    // Lists files but not folders, so a Trash that has just its empty info and files folders
    // counts as empty, as does one that does not exist. Sorting makes the order independent of the
    // file system.
    static QStringList filesBelow(const QString &dir)
    {
        QStringList names;
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(QDir(dir).relativeFilePath(it.next()));
        names.sort();
        return names;
    }

    // Gives an empty array when the file cannot be opened, so a comparison with known image bytes
    // then fails.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Uses lstat, so a link would be identified as itself and not as its target.
    static imaging::FileIdentity identityOf(const QString &path)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        return imaging::FileIdentity::of(st);
    }
};

TEST_F(TrashTest, LongNameGoesToTheTrashAtOnceWithItsWholeNameInTheRecord)
{
    // 250 bytes: the name fits, its record name (+ ".trashinfo") would not. Two-byte letters,
    // so a cut in the wrong place would split one.
    const QString name = QString(123, QChar(0x00E9)) + QStringLiteral(".jpg");
    // 123 letters of two bytes and four bytes for ".jpg" make 250. With the ten bytes of
    // ".trashinfo" the record name would be 260, over the limit of 255 for one name.
    ASSERT_EQ(QFile::encodeName(name).size(), 250);
    writeImage(root() + QLatin1Char('/') + name);

    qint64 took = 0;
    const ChangeResult result = removeFromLibrary(root(), name, &took);
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_LT(took, 1000);
    EXPECT_FALSE(QFile::exists(root() + QLatin1Char('/') + name));
    const QString trash = Trash::homeTrash();
    const QStringList records = QDir(trash + QStringLiteral("/info")).entryList(QDir::Files);
    ASSERT_EQ(records.size(), 1);
    EXPECT_LE(QFile::encodeName(records.first()).size(), 255);
    // Dropping the ten characters of ".trashinfo" must give the name under files: record and file
    // are paired by name, so shortening one means shortening the other.
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/") + records.first().chopped(10)));
    const QByteArray record = read(trash + QStringLiteral("/info/") + records.first());
    EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=")) << record.toStdString();
    EXPECT_TRUE(record.contains("\nDeletionDate=")) << record.toStdString();
    // The second line of the record, less the five characters of "Path=". It must decode to the
    // full original path, because the shortened name in the Trash can no longer tell it.
    const QByteArray pathLine = record.split('\n').at(1).mid(5);
    EXPECT_EQ(QFile::decodeName(QByteArray::fromPercentEncoding(pathLine)), root() + QLatin1Char('/') + name);
}

TEST_F(TrashTest, UnwritableTrashFailsAtOnceAndLeavesEverythingInPlace)
{
    writeImage(root() + QStringLiteral("/a.jpg"));
    const QString trash = Trash::homeTrash();
    ASSERT_TRUE(QDir().mkpath(trash + QStringLiteral("/info")));
    ASSERT_TRUE(QDir().mkpath(trash + QStringLiteral("/files")));
    // The super-user may write whatever the mode bits say, so the refusal below needs an ordinary
    // user.
    UnprivilegedUser user(folder.path());
    ASSERT_TRUE(user.ok());
    // Readable and searchable but not writable: existing records could be listed, yet a new one
    // cannot be created.
    QFile::setPermissions(trash + QStringLiteral("/info"), QFile::ReadOwner | QFile::ExeOwner);

    qint64 took = 0;
    const ChangeResult result = removeFromLibrary(root(), QStringLiteral("a.jpg"), &took);
    // Write access returns before the checks, so a failed one does not leave a closed folder
    // behind.
    QFile::setPermissions(trash + QStringLiteral("/info"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(result.success);
    EXPECT_LT(took, 1000);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Permission denied"))) << result.error.toStdString();
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/a.jpg")));
    // Neither a record nor a photo may be there, which also rules out a move that was made before
    // the record failed.
    EXPECT_TRUE(filesBelow(trash).isEmpty());
}

TEST_F(TrashTest, RecordThatCannotBeWrittenInFullMovesNothing)
{
    // A volume with room for the photo and not one block (or one inode) more, the home Trash on
    // it. Without the right to mount, the same refusal comes from a file-size limit of zero.
    for (const bool noBlock : {true, false}) {
        SCOPED_TRACE(noBlock ? "no free block" : "no free inode");
        const QString base = folder.path() + (noBlock ? QStringLiteral("/blocks") : QStringLiteral("/inodes"));
        // Each volume runs short of one thing: the first has few blocks, the second few inodes.
        // The photo and the Trash folders go on it before it is filled.
        ScratchVolume volume(base, noBlock ? QStringLiteral("size=256k") : QStringLiteral("nr_inodes=64"));
        useDataFolder(base + QStringLiteral("/data"));
        const QString photos = base + QStringLiteral("/photos");
        writeImage(photos + QStringLiteral("/a.jpg"));
        ASSERT_TRUE(QDir().mkpath(Trash::homeTrash() + QStringLiteral("/info")));
        ASSERT_TRUE(QDir().mkpath(Trash::homeTrash() + QStringLiteral("/files")));
        // Loads the library ahead of time with the same index and access file that
        // removeFromLibrary() uses, because the limit below applies to every file the process
        // writes, not just to the record.
        auto library = PhotoLibrary::create(LibraryConfiguration{photos, {}, folder.path() + QStringLiteral("/index"), folder.path() + QStringLiteral("/access.ini")});
        library->setAuthorization(true);
        library->reloadBlocking();

        rlimit previous {};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        if (volume.mounted()) {
            volume.fill(noBlock);
        } else {
            // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it
            // lets the write fail with an error that the code can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Lowers just the soft limit. The hard one stays, so an ordinary process may raise the
            // soft limit again afterwards.
            const rlimit none{0, previous.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        const ChangeResult result = removeFromLibrary(photos, QStringLiteral("a.jpg"));
        ::setrlimit(RLIMIT_FSIZE, &previous);

        EXPECT_FALSE(result.success);
        // The error has to name the record, which shows that the failure came from writing it and
        // not from moving the photo.
        EXPECT_TRUE(result.error.contains(QStringLiteral("record"))) << result.error.toStdString();
        EXPECT_TRUE(QFile::exists(photos + QStringLiteral("/a.jpg")));
        EXPECT_TRUE(filesBelow(Trash::homeTrash()).isEmpty()) << filesBelow(Trash::homeTrash()).join(u' ').toStdString();
        if (!volume.mounted())
            break;   // the limit is one case only
    }
}

TEST_F(TrashTest, ReplacedOriginalIsLeftInPlace)
{
    writeImage(root() + QStringLiteral("/a.jpg"), QSize(64, 48), {}, QColor(10, 10, 10));
    // Taken before the replacement, as a program would that read the photo, worked on it and then
    // asks for its removal.
    const imaging::FileIdentity asRead = identityOf(root() + QStringLiteral("/a.jpg"));
    // An editor saves over it: a new file under the same name.
    const QString saved = writeImage(folder.path() + QStringLiteral("/edited.jpg"), QSize(80, 60));
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/a.jpg")));
    ASSERT_TRUE(QFile::rename(saved, root() + QStringLiteral("/a.jpg")));
    const QByteArray edited = read(root() + QStringLiteral("/a.jpg"));

    const ChangeResult result = removeFromLibrary(root(), QStringLiteral("a.jpg"), nullptr, asRead);
    // A file left in place is not an error: the transaction succeeds and lists the file with a
    // reason.
    EXPECT_TRUE(result.success) << result.error.toStdString();
    ASSERT_EQ(result.leftInPlace.size(), 1);
    EXPECT_TRUE(result.leftInPlace.first().reason.contains(QStringLiteral("changed since it was compressed")));
    EXPECT_EQ(read(root() + QStringLiteral("/a.jpg")), edited);
    EXPECT_TRUE(filesBelow(Trash::homeTrash()).isEmpty());

    // The same file, unchanged, goes.
    const ChangeResult again = removeFromLibrary(root(), QStringLiteral("a.jpg"), nullptr, identityOf(root() + QStringLiteral("/a.jpg")));
    EXPECT_TRUE(again.success && again.leftInPlace.isEmpty()) << again.error.toStdString();
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/a.jpg")));
}

// An editor saves over the photo just as it moves: the file that went is not the one compressed,
// so it goes back. When the editor saved once more meanwhile, it cannot: it stays in the Trash,
// with its record, and the result says where, not that it was left in place.
TEST_F(TrashTest, FileSwappedDuringTheMoveGoesBackOrIsReportedInTheTrash)
{
    // In both turns the photo is swapped just before it moves out. The second turn also puts a
    // third file in its place just before it would move back.
    for (const bool savedAgain : {false, true}) {
        SCOPED_TRACE(savedAgain ? "saved again before it could go back" : "goes back");
        const QString photo = root() + QStringLiteral("/a.jpg");
        writeImage(photo, QSize(64, 48), {}, QColor(10, 10, 10));
        const imaging::FileIdentity asRead = identityOf(photo);
        const QString edited = writeImage(folder.path() + QStringLiteral("/edited.jpg"), QSize(80, 60));
        const QByteArray editedBytes = read(edited);
        const QString third = writeImage(folder.path() + QStringLiteral("/third.jpg"), QSize(30, 20));
        const QByteArray thirdBytes = read(third);

        int moves = 0;
        setRenameHook([&](const char *from, const char *to) {
            // Only moves from the bare name to the same bare name count, that is, between folders
            // given by descriptor. Renames of other files pass through untouched.
            if (qstrcmp(from, "a.jpg") != 0 || qstrcmp(to, "a.jpg") != 0)
                return;
            // The hook runs before the real rename. On move 1 the edited file takes the photo's
            // place, so it is the one that goes to the Trash. On move 2, the way back, the third
            // file may already hold the name, and a rename that must not replace then fails.
            if (++moves == 1)
                ::rename(QFile::encodeName(edited).constData(), QFile::encodeName(photo).constData());
            else if (moves == 2 && savedAgain)
                ::rename(QFile::encodeName(third).constData(), QFile::encodeName(photo).constData());
        });
        const ChangeResult result = removeFromLibrary(root(), QStringLiteral("a.jpg"), nullptr, asRead);
        // Cleared before the checks, since the hook refers to locals of this turn and an ASSERT
        // may leave the function early.
        setRenameHook({});

        // One move out and one attempt to go back, whether or not that attempt succeeds.
        EXPECT_EQ(moves, 2);
        EXPECT_TRUE(result.success) << result.error.toStdString();
        ASSERT_EQ(result.leftInPlace.size(), 1);
        const QString reason = result.leftInPlace.first().reason;
        const QString trash = Trash::homeTrash();
        if (savedAgain) {
            EXPECT_FALSE(reason.contains(QStringLiteral("left in place"))) << reason.toStdString();
            EXPECT_TRUE(reason.contains(QStringLiteral("it is in the Trash as ") + trash + QStringLiteral("/files/a.jpg")))
                << reason.toStdString();
            // The newest save stays in the library and the earlier one in the Trash, so neither
            // version is lost.
            EXPECT_EQ(read(photo), thirdBytes);
            EXPECT_EQ(read(trash + QStringLiteral("/files/a.jpg")), editedBytes);
            EXPECT_TRUE(read(trash + QStringLiteral("/info/a.jpg.trashinfo")).contains("Path=" + QUrl::toPercentEncoding(photo, "/")));
        } else {
            EXPECT_TRUE(reason.contains(QStringLiteral("changed since it was compressed (left in place)"))) << reason.toStdString();
            EXPECT_EQ(read(photo), editedBytes);
            EXPECT_TRUE(filesBelow(trash).isEmpty()) << filesBelow(trash).join(u' ').toStdString();
        }
        // The next turn expects the plain name a.jpg in the Trash, and a leftover record would
        // take it.
        QDir(trash).removeRecursively();
        QFile::remove(photo);
    }
}

TEST_F(TrashTest, NameAttemptsAreBounded)
{
    writeImage(root() + QStringLiteral("/a.jpg"));
    const QString info = Trash::homeTrash() + QStringLiteral("/info");
    ASSERT_TRUE(QDir().mkpath(info));
    // Takes a.jpg, then "a (2).jpg" up to "a (1000).jpg". The empty records alone are enough to
    // make these names count as used, without files beside them.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString taken = attempt == 1 ? QStringLiteral("a.jpg") : QStringLiteral("a (%1).jpg").arg(attempt);
        QFile record(info + QLatin1Char('/') + taken + QStringLiteral(".trashinfo"));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    }
    const Trash::Moved moved = Trash::moveToTrash(root() + QStringLiteral("/a.jpg"));
    // Without an entry nothing was moved, and the error says why. The search has to give up here
    // instead of going on to 1001.
    EXPECT_FALSE(moved.entry);
    EXPECT_TRUE(moved.error.contains(QStringLiteral("no free name"))) << moved.error.toStdString();
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/a.jpg")));
}

// Another volume: its own Trash folders, used only when nobody else controls them.
TEST_F(TrashTest, VolumeTrashIsUsedOnlyWhenOnlyWeControlIt)
{
    const QString uid = QString::number(::geteuid());
    struct Case
    {
        const char *what;
        std::function<void(const QString &top)> prepare;
        QString expectedTrash;   // relative to the volume; empty: refused
    };
    // The folder used when the volume has no usable .Trash: its name carries the user id, for
    // example .Trash-1000 for user 1000.
    const QString own = QStringLiteral(".Trash-") + uid;
    const std::vector<Case> cases{
        {"nothing there yet: .Trash-UID is made", [](const QString &) {}, own},
        {"a sticky .Trash: .Trash/UID",
         [](const QString &top) {
             // The mode is set by a separate chmod because mkpath is subject to the umask. In a
             // sticky folder open to everyone, users can add entries but not remove or rename
             // those of others.
             QDir().mkpath(top + QStringLiteral("/.Trash"));
             ::chmod(QFile::encodeName(top + QStringLiteral("/.Trash")).constData(), 01777);
         },
         QStringLiteral(".Trash/") + uid},
        {"a .Trash without the sticky bit is passed over",
         [](const QString &top) {
             QDir().mkpath(top + QStringLiteral("/.Trash"));
             ::chmod(QFile::encodeName(top + QStringLiteral("/.Trash")).constData(), 0777);
         },
         own},
        {"a .Trash that is a link to a sticky folder is passed over",
         [](const QString &top) {
             QDir().mkpath(top + QStringLiteral("/elsewhere"));
             ::chmod(QFile::encodeName(top + QStringLiteral("/elsewhere")).constData(), 01777);
             // The target has just the mode that would be accepted, so being a link is the one
             // thing that rules it out.
             QFile::link(top + QStringLiteral("/elsewhere"), top + QStringLiteral("/.Trash"));
         },
         own},
        {"a .Trash-UID open to everyone is refused",
         [own](const QString &top) {
             // There is no further folder to fall back on after this one, so the move must fail.
             QDir().mkpath(top + QLatin1Char('/') + own);
             ::chmod(QFile::encodeName(top + QLatin1Char('/') + own).constData(), 0777);
         },
         {}},
        {"a .Trash-UID that is a link is refused",
         [own](const QString &top) {
             QDir().mkpath(top + QStringLiteral("/theirs"));
             ::chmod(QFile::encodeName(top + QStringLiteral("/theirs")).constData(), 0700);
             // The target is private and our own, which shows that the link itself is refused and
             // not what it leads to.
             QFile::link(top + QStringLiteral("/theirs"), top + QLatin1Char('/') + own);
         },
         {}},
        {"a .Trash-UID made by another user is refused",
         [own](const QString &top) {
             QDir().mkpath(top + QLatin1Char('/') + own);
             ::chmod(QFile::encodeName(top + QLatin1Char('/') + own).constData(), 0700);
             // Only the super-user can give the folder away. For others it stays their own with
             // mode 0700, which is acceptable, so the expected Trash below depends on the user as
             // well.
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(QFile::encodeName(top + QLatin1Char('/') + own).constData(), 65534, 65534), 0);
         },
         ::geteuid() == 0 ? QString() : own},
        {"a .Trash/UID made by another user is refused",
         [uid, own](const QString &top) {
             // Makes .Trash and the user's folder in one call. The parent is then valid and
             // sticky, so the refusal concerns the inner folder.
             QDir().mkpath(top + QStringLiteral("/.Trash/") + uid);
             ::chmod(QFile::encodeName(top + QStringLiteral("/.Trash")).constData(), 01777);
             ::chmod(QFile::encodeName(top + QStringLiteral("/.Trash/") + uid).constData(), 0777);
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(QFile::encodeName(top + QStringLiteral("/.Trash/") + uid).constData(), 65534, 65534), 0);
             // The fallback is closed too. Otherwise the photo would simply go there and the
             // refusal of .Trash/UID would not show.
             QDir().mkpath(top + QLatin1Char('/') + own);
             ::chmod(QFile::encodeName(top + QLatin1Char('/') + own).constData(), 0777);
         },
         {}},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a volume of its own, so no Trash folder from one case can influence the
        // next.
        const QString top = folder.path() + QStringLiteral("/volume%1").arg(index++);
        ScratchVolume volume(top, QStringLiteral("size=1m"));
        if (!volume.mounted())
            GTEST_SKIP() << "mounting a scratch volume needs the super-user";
        writeImage(top + QStringLiteral("/photos/a b.jpg"));
        c.prepare(top);

        const Trash::Moved moved = Trash::moveToTrash(top + QStringLiteral("/photos/a b.jpg"));
        if (c.expectedTrash.isEmpty()) {
            EXPECT_FALSE(moved.entry);
            EXPECT_TRUE(moved.error.contains(QStringLiteral("no Trash may be used"))) << moved.error.toStdString();
            EXPECT_TRUE(QFile::exists(top + QStringLiteral("/photos/a b.jpg")));
            // A refused photo must not end up in the home Trash on the other volume either.
            EXPECT_TRUE(filesBelow(folder.path() + QStringLiteral("/data")).isEmpty());
            continue;
        }
        ASSERT_TRUE(moved.entry) << moved.error.toStdString();
        const QString trash = top + QLatin1Char('/') + c.expectedTrash;
        EXPECT_EQ(moved.entry->trashFolder, trash);
        EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/a b.jpg")));
        // Relative to the volume, as a file manager restores it from any mount point.
        EXPECT_TRUE(read(trash + QStringLiteral("/info/a b.jpg.trashinfo")).contains("\nPath=photos/a%20b.jpg\n"));
        // The Trash has to be a folder closed to everyone but its owner, whichever of the two
        // places was chosen.
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(trash).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Restoring uses the entry that the move returned. It must bring the photo back and remove
        // the record, or the Trash would list a file it no longer holds.
        EXPECT_TRUE(Trash::restore(*moved.entry));
        EXPECT_TRUE(QFile::exists(top + QStringLiteral("/photos/a b.jpg")));
        EXPECT_FALSE(QFile::exists(trash + QStringLiteral("/info/a b.jpg.trashinfo")));
    }
}

} // namespace
