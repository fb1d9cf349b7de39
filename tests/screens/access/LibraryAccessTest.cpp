/*
 * Checks which folders may serve as a photo library and how the user's consent to one is asked,
 * remembered and withdrawn. The first tests put paths through the static folder check. The others
 * share a fixture that installs an undecided library as the application's one, lets a request
 * raise the question, then answers it through LibraryAccess and looks at the asker, the library
 * and the shared library. The question appears and the asker's callback runs through the event
 * loop, so tests wait for both, while the effects on LibraryAccess itself are read straight after
 * the call.
 */
#include "screens/access/LibraryAccess.h"
#include "screens/access/LibraryFolderCheck.h"

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "support/PhotoFolder.h"
#include "screens/picker/PhotoPickerModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <unistd.h>

namespace {

using Verdict = LibraryFolderCheck::Verdict;

TEST(LibraryFolderCheck, RefusesWhatCannotBeALibraryRoot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photos = dir.filePath(QStringLiteral("Photos"));
    ASSERT_TRUE(QDir().mkpath(photos));
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The link points at the usable folder, so a SymbolicLink verdict can come only from the link
    // itself and not from a fault in its target.
    const QString link = dir.filePath(QStringLiteral("Link"));
    ASSERT_TRUE(QFile::link(photos, link));

    // Going up from the root stays at the root, so the path with many parent steps ends at "/" and
    // must get the same verdict as "/" itself. It shows that the check resolves a path before
    // judging it. A trailing slash must change nothing.
    const struct {
        QString path;
        Verdict verdict;
    } cases[] = {
        {photos, Verdict::Usable},
        {photos + QStringLiteral("/"), Verdict::Usable},
        {QStringLiteral("/"), Verdict::WholeFileSystem},
        {photos + QStringLiteral("/../../../../../../../../.."), Verdict::WholeFileSystem},
        {file, Verdict::NotAFolder},
        {link, Verdict::SymbolicLink},
        {dir.filePath(QStringLiteral("gone")), Verdict::Missing},
        {QString(), Verdict::Missing},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LibraryFolderCheck::check(c.path), c.verdict) << c.path.toStdString();
        // Comparing the two booleans tests both directions: a usable folder has no explanation,
        // and a refused one must have some text to show.
        EXPECT_EQ(LibraryFolderCheck::explanation(c.verdict, c.path).isEmpty(), c.verdict == Verdict::Usable);
    }
}

TEST(LibraryFolderCheck, RefusesAFolderItCannotList)
{
    // Permission bits do not stop the superuser from listing a folder, so the locked folder would
    // not be unreadable for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("Locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    EXPECT_EQ(LibraryFolderCheck::check(locked), Verdict::Unreadable);
    // Restores the owner's rights before `dir` goes out of scope and removes its tree. The check
    // above is an EXPECT, so this line runs even when it fails.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Gives each test its own folder, library and LibraryAccess, so an answer remembered in one test
// does not reach the next.
class LibraryAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The single photo in "Trip" also tells this library apart from others by its count and
        // album title.
        folder.addPhoto(QStringLiteral("Trip/a.jpg"));
        library = folder.library(std::nullopt);
        access = std::make_shared<LibraryAccess>(nullptr);
        access->install(library);
    }
    // The shared library is process-wide and would otherwise outlive the folder on disk, which
    // goes with the fixture's members after this call.
    void TearDown() override { PhotoLibrary::setShared(nullptr); }

    // Asks the library's question as the picker does; the status it answers arrives later.
    std::shared_ptr<std::optional<AuthorizationStatus>> ask(const std::shared_ptr<PhotoLibrary> &which)
    {
        // Shared with the callback, which may run after this function has returned. An empty
        // optional means no answer yet, which differs from an answer of NotDetermined.
        auto answered = std::make_shared<std::optional<AuthorizationStatus>>();
        which->requestAuthorization(AccessLevel::ReadWrite, [answered](AuthorizationStatus status) { *answered = status; });
        return answered;
    }

    // Members are destroyed in reverse order, so `access` and `library` let go before the folder
    // is destroyed.
    PhotoFolder folder;
    std::shared_ptr<PhotoLibrary> library;
    std::shared_ptr<LibraryAccess> access;
};

// "Not now" (the alert closed with Escape) answers the asker without deciding anything.
TEST_F(LibraryAccessTest, NamesTheFolderAndRemembersEachAnswer)
{
    struct Case { void (LibraryAccess::*answer)(); AuthorizationStatus expected; LibraryAccess::Answer shown; };
    for (const Case &c : {Case{&LibraryAccess::allow, AuthorizationStatus::Authorized, LibraryAccess::Answer::Allowed},
                          Case{&LibraryAccess::deny, AuthorizationStatus::Denied, LibraryAccess::Answer::Denied},
                          Case{&LibraryAccess::notNow, AuthorizationStatus::NotDetermined, LibraryAccess::Answer::NotDetermined}}) {
        // The three rounds use one library. Without this, the Authorized status left by the first
        // round would settle the second request with no question to answer.
        library->forgetAuthorization();
        EXPECT_EQ(access->answer(), LibraryAccess::Answer::NotDetermined);
        auto answered = ask(library);
        ASSERT_TRUE(QTest::qWaitFor([&] { return access->asking(); }));
        EXPECT_EQ(access->askedFolder(), QDir::cleanPath(folder.root()));
        EXPECT_EQ(access->question(),
                  QStringLiteral("Pelorin would like to access the photos in %1").arg(QDir(folder.root()).dirName()));

        (access.get()->*c.answer)();
        EXPECT_FALSE(access->asking());
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered->has_value(); }));
        // The first star reaches the shared optional, the second its status. For notNow the
        // optional is filled, yet holds NotDetermined: the asker is released although nothing was
        // decided.
        EXPECT_EQ(**answered, c.expected);
        EXPECT_EQ(library->authorizationStatus(), c.expected);
        EXPECT_EQ(access->answer(), c.shown);
    }
}

TEST_F(LibraryAccessTest, AChosenFolderIsAskedAboutAndOnlyAnAllowedOneReplacesTheLibrary)
{
    const QString settingsFile = folder.root() + QStringLiteral("/../library.ini");
    // The refused round has to come first, because it leaves `library` shared as the next round
    // expects. After the allowed round the shared library is the one at `chosen`, and the
    // comparisons with `library` before the answer would fail.
    for (const bool allowed : {false, true}) {
        QTemporaryDir other;
        ASSERT_TRUE(QDir().mkpath(other.filePath(QStringLiteral("Holiday"))));
        const QString chosen = QDir::cleanPath(other.path());
        library->forgetAuthorization();
        // Leaves a question about the old folder open on purpose, so the choice below has to deal
        // with two questions at once.
        auto answered = ask(library);
        ASSERT_TRUE(QTest::qWaitFor([&] { return access->asking(); }));
        QSignalSpy replaced(access.get(), &LibraryAccess::libraryChanged);

        // True means the folder was accepted as a candidate, not that it has replaced the library.
        EXPECT_TRUE(access->chooseFolder(QUrl::fromLocalFile(other.path())));
        // Its own question, shown ahead of the old folder's; nothing changes before the answer.
        ASSERT_TRUE(access->asking());
        EXPECT_EQ(access->askedFolder(), chosen);
        EXPECT_EQ(PhotoLibrary::shared(), library);
        EXPECT_EQ(replaced.count(), 0);

        allowed ? access->allow() : access->deny();
        const auto now = PhotoLibrary::shared();
        if (!allowed) {
            EXPECT_EQ(now, library);
            EXPECT_EQ(replaced.count(), 0);
            EXPECT_EQ(access->folder(), QDir::cleanPath(folder.root()));
            EXPECT_TRUE(PhotoLibrary::savedRootPath(settingsFile).isEmpty());
            // The old folder's question is back, still unanswered.
            EXPECT_EQ(access->askedFolder(), QDir::cleanPath(folder.root()));
            // Runs the event loop for a moment, so an answer wrongly sent to the old asker would
            // have time to arrive.
            QTest::qWait(20);
            EXPECT_FALSE(answered->has_value());
            // Settles the old question before the next round. The refusal this leaves on `library`
            // is wiped by forgetAuthorization() there.
            access->deny();
            ASSERT_TRUE(QTest::qWaitFor([&] { return answered->has_value(); }));
            continue;
        }
        EXPECT_FALSE(access->asking());
        EXPECT_EQ(replaced.count(), 1);
        ASSERT_NE(now, library);
        EXPECT_EQ(now->rootPath(), chosen);
        // Choosing a folder changes the root alone; the cloud folder is carried over from the old
        // library.
        EXPECT_EQ(now->cloudPath(), library->cloudPath());
        EXPECT_EQ(now->authorizationStatus(), AuthorizationStatus::Authorized);
        EXPECT_EQ(access->folder(), chosen);
        EXPECT_EQ(access->answer(), LibraryAccess::Answer::Allowed);
        EXPECT_EQ(PhotoLibrary::savedRootPath(settingsFile), chosen);
        // The old folder's question is answered, undecided (nobody refused that folder); the
        // new library asks nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered->has_value(); }));
        EXPECT_EQ(**answered, AuthorizationStatus::NotDetermined);
        auto again = ask(now);
        ASSERT_TRUE(QTest::qWaitFor([&] { return again->has_value(); }));
        EXPECT_EQ(**again, AuthorizationStatus::Authorized);
        EXPECT_FALSE(access->asking());

        // Back to the first folder: its remembered refusal does not stand against choosing it
        // again, and an allowed folder is taken without a question.
        EXPECT_TRUE(access->chooseFolderPath(folder.root()));
        EXPECT_EQ(access->askedFolder(), QDir::cleanPath(folder.root()));
        access->allow();
        EXPECT_EQ(PhotoLibrary::shared()->rootPath(), QDir::cleanPath(folder.root()));
        // `chosen` was allowed earlier in this round, so the switch is complete when the call
        // returns, with no allow() in between.
        EXPECT_TRUE(access->chooseFolderPath(chosen));
        EXPECT_FALSE(access->asking());
        EXPECT_EQ(PhotoLibrary::shared()->rootPath(), chosen);
    }
}

TEST_F(LibraryAccessTest, APickerWaitingForTheAnswerShowsTheChosenFolderOnceAllowed)
{
    PhotoFolder other;
    other.addPhoto(QStringLiteral("Garden/b.jpg"));
    other.addPhoto(QStringLiteral("Garden/c.jpg"));
    AssetsFileSizeCacheManager sizes(QUrl::fromLocalFile(other.root() + QStringLiteral("/../sizes.json")));
    PhotoPickerModel model(library, sizes);
    // The load is started but not waited for yet: it needs an answer that this same thread gives
    // further down, so waiting here would never end.
    auto loading = model.loadLibrary();
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->asking(); }));
    // What the screens do on libraryChanged().
    QObject::connect(access.get(), &LibraryAccess::libraryChanged, &model, &PhotoPickerModel::followSharedLibrary);

    ASSERT_TRUE(access->chooseFolderPath(other.root()));
    access->allow();
    // This is the load begun on the old library. It must finish with the new folder's content: two
    // photos in "Garden", not the one in "Trip".
    QCoro::waitFor(std::move(loading));

    EXPECT_EQ(model.library(), PhotoLibrary::shared());
    EXPECT_FALSE(model.permissionDenied());
    EXPECT_TRUE(model.hasLoadedLibrary());
    EXPECT_EQ(model.allAssets().size(), 2);
    ASSERT_FALSE(model.albums().isEmpty());
    EXPECT_EQ(model.albums().constFirst().title(), QStringLiteral("Garden"));

    // A folder then refused leaves the picker on the one it shows.
    PhotoFolder third;
    third.addPhoto(QStringLiteral("d.jpg"));
    ASSERT_TRUE(access->chooseFolderPath(third.root()));
    access->deny();
    auto reloading = model.loadLibrary();
    QCoro::waitFor(std::move(reloading));
    EXPECT_EQ(model.library()->rootPath(), QDir::cleanPath(other.root()));
    // The refused folder holds one photo, so a count of two shows that the reload stayed with the
    // earlier folder.
    EXPECT_EQ(model.allAssets().size(), 2);
}

TEST_F(LibraryAccessTest, ARefusedFolderLeavesTheQuestionWaiting)
{
    QTemporaryDir other;
    const QString file = other.filePath(QStringLiteral("a.jpg"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto answered = ask(library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->asking(); }));

    // One path fails as the whole file system, the other as a plain file. Both are turned down
    // before any question about them, so the one already waiting stays in front.
    for (const QString &path : {QStringLiteral("/"), file}) {
        EXPECT_FALSE(access->chooseFolderPath(path));
        EXPECT_FALSE(access->folderProblem().isEmpty()) << path.toStdString();
        EXPECT_TRUE(access->asking());
        EXPECT_EQ(PhotoLibrary::shared(), library);
    }
    // An address that is not a local file is refused as well.
    EXPECT_FALSE(access->chooseFolder(QUrl(QStringLiteral("https://example.com/photos"))));
    access->dismissFolderProblem();
    EXPECT_TRUE(access->folderProblem().isEmpty());
    QTest::qWait(20);
    EXPECT_FALSE(answered->has_value());
    EXPECT_EQ(library->authorizationStatus(), AuthorizationStatus::NotDetermined);
}

TEST_F(LibraryAccessTest, ThePageGrantsAndRevokesAndAnswersAWaitingQuestion)
{
    auto answered = ask(library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->asking(); }));
    access->openPage();
    EXPECT_TRUE(access->pageOpen());
    // With a question waiting, the page's switch counts as its answer. The later setAllowed(false)
    // finds none waiting and changes the remembered status directly.
    access->setAllowed(true);
    EXPECT_FALSE(access->asking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered->has_value(); }));
    EXPECT_EQ(**answered, AuthorizationStatus::Authorized);
    access->setAllowed(false);
    EXPECT_EQ(library->authorizationStatus(), AuthorizationStatus::Denied);
    EXPECT_EQ(access->answer(), LibraryAccess::Answer::Denied);
    access->closePage();
    EXPECT_FALSE(access->pageOpen());
}

TEST_F(LibraryAccessTest, AMissingFolderIsUnreadableAndNeverAsked)
{
    // The folder goes after the library was installed, so answer() has to notice the present state
    // of the disk.
    ASSERT_TRUE(QDir(folder.root()).removeRecursively());
    EXPECT_EQ(access->answer(), LibraryAccess::Answer::Unreadable);
    auto answered = ask(library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered->has_value(); }));
    // The asker still gets a status, so a picker does not wait for a question that will not be
    // shown.
    EXPECT_EQ(**answered, AuthorizationStatus::Restricted);
    EXPECT_FALSE(access->asking());
}

} // namespace
