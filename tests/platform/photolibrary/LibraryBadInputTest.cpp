/*
 * Fills a library folder with things that are not usable photos and checks that loading leaves
 * them out without failing. The tests put good and bad files side by side, load with
 * reloadBlocking so that the scan is finished, and compare the listed identifiers or the counts of
 * the load report. They also show that a skipped entry is not given up for good, and that an empty
 * folder is a valid library.
 */
#include "support/LibraryFixture.h"
#include "support/UnprivilegedUser.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

using LibraryBadInputTest = LibraryFixture;

TEST_F(LibraryBadInputTest, OnlyRealPhotosInsideTheRootAreListed)
{
    writeImage(root() + QStringLiteral("/good.jpg"));
    writeImage(root() + QStringLiteral("/with space.jpg"));
    // A line break is legal in a file name and must come through unchanged.
    writeImage(root() + QStringLiteral("/line\nbreak.png"));
    writeBytes(root() + QStringLiteral("/text.jpg"), QByteArray("this is not a photo"));
    writeBytes(root() + QStringLiteral("/empty.jpg"), QByteArray());
    writeBytes(root() + QStringLiteral("/notes.txt"), QByteArray("notes"));
    QByteArray jpeg;
    {
        // Lies outside the root, so it only supplies JPEG bytes and is not listed itself.
        writeImage(folder.path() + QStringLiteral("/whole.jpg"));
        QFile whole(folder.path() + QStringLiteral("/whole.jpg"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        jpeg = whole.readAll();
    }
    // Twelve bytes begin like a JPEG but end before the header that gives the picture's size.
    writeBytes(root() + QStringLiteral("/cut.jpg"), jpeg.left(12));
    writeImage(root() + QStringLiteral("/.hidden.jpg"));
    // The file name is an ordinary one; here it is the folder that is hidden.
    writeImage(root() + QStringLiteral("/.trash/inside.jpg"));
    // Outside the root, reachable only through links, which are never followed.
    writeImage(folder.path() + QStringLiteral("/outside/secret.jpg"));
    ASSERT_TRUE(QFile::link(folder.path() + QStringLiteral("/outside/secret.jpg"), root() + QStringLiteral("/link.jpg")));
    ASSERT_TRUE(QFile::link(folder.path() + QStringLiteral("/outside"), root() + QStringLiteral("/linked folder")));
    // A name Qt cannot address again.
    const QByteArray raw = QFile::encodeName(root()) + "/bad\xff\xfe.jpg";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The content is a whole JPEG, so only the name can be the reason for skipping it.
    ASSERT_EQ(::write(fd, jpeg.constData(), size_t(jpeg.size())), jpeg.size());
    ::close(fd);

    auto library = makeLibrary();
    library->reloadBlocking();
    QStringList names = identifiersOf(library->fetchAssets(FetchOptions{}));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("good.jpg"), QStringLiteral("line\nbreak.png"), QStringLiteral("with space.jpg")}));
    // A lower bound, so the test does not depend on whether hidden files, links or notes.txt are
    // counted as skipped too.
    EXPECT_GE(library->lastLoadReport().filesSkipped, 4);   // text, empty, cut, non-UTF-8 name
    ::unlink(raw.constData());   // the temporary folder's clean-up cannot address it either
}

TEST_F(LibraryBadInputTest, UnreadableFilesAndFoldersAreSkippedAndRetried)
{
    writeImage(root() + QStringLiteral("/locked/a.jpg"));
    writeImage(root() + QStringLiteral("/b.jpg"));
    UnprivilegedUser user(folder.path());
    ASSERT_TRUE(user.ok());
    // Write permission alone: the file is seen in its folder but cannot be opened.
    QFile::setPermissions(root() + QStringLiteral("/b.jpg"), QFileDevice::WriteOwner);
    // Without read and execute permission the folder can be neither listed nor entered, so the
    // photo in it stays out of reach.
    QFile::setPermissions(root() + QStringLiteral("/locked"), QFileDevice::WriteOwner);
    auto library = makeLibrary();
    library->reloadBlocking();
    EXPECT_EQ(library->lastLoadReport().photos, 0);
    QFile::setPermissions(root() + QStringLiteral("/b.jpg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(root() + QStringLiteral("/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Changing permissions does not touch a file's modification time, so a skip must not be
    // remembered as final on the strength of an unchanged time.
    library->reloadBlocking();
    EXPECT_EQ(library->lastLoadReport().photos, 2);
}

TEST_F(LibraryBadInputTest, EmptyRootListsNothing)
{
    auto library = makeLibrary();
    library->reloadBlocking();
    EXPECT_TRUE(library->fetchAssets(FetchOptions::imagesNewestFirst()).isEmpty());
    EXPECT_TRUE(library->fetchAssetCollections(AssetCollectionType::Album).isEmpty());
    // Smart albums do not come from folders, so all four exist even with no photo, while the list
    // of user albums is empty.
    EXPECT_EQ(library->fetchAssetCollections(AssetCollectionType::SmartAlbum).count(), 4);
}

} // namespace
