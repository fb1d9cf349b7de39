/*
 * Checks how a fresh library uses the index that an earlier one left on disk, by comparing the
 * photos found with the files opened in lastLoadReport(). A second makeLibrary() over the same
 * folders stands for a relaunch.
 */
#include "support/LibraryFixture.h"

namespace {

using LibraryIndexTest = LibraryFixture;

TEST_F(LibraryIndexTest, RelaunchReopensOnlyChangedFilesAndSeesEveryChange)
{
    for (int i = 0; i < 5; ++i)
        writeImage(root() + QStringLiteral("/Album/%1.jpg").arg(i));
    {
        // The inner scope lets go of this library before the next is made, as a closed process
        // would.
        auto first = makeLibrary();
        first->reloadBlocking();
        EXPECT_EQ(first->lastLoadReport().filesOpened, 5);
        EXPECT_EQ(first->lastLoadReport().photos, 5);
    }
    auto library = makeLibrary();
    library->reloadBlocking();
    EXPECT_TRUE(library->lastLoadReport().indexUsed);
    EXPECT_EQ(library->lastLoadReport().filesOpened, 0);
    EXPECT_EQ(library->lastLoadReport().photos, 5);

    // Edited (new size and time), deleted and added files are all seen at the next load.
    writeImage(root() + QStringLiteral("/Album/0.jpg"), QSize(100, 20));
    // Five seconds ahead, so the time differs from the indexed one even if the rewrite falls in
    // the same clock tick.
    setModified(root() + QStringLiteral("/Album/0.jpg"), QDateTime::currentDateTimeUtc().addSecs(5));
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/Album/1.jpg")));
    writeImage(root() + QStringLiteral("/Album/new.jpg"));
    library->reloadBlocking();
    // Only 0.jpg and new.jpg are opened: 2, 3 and 4 are unchanged, and 1.jpg is gone. The total
    // stays 5 - 1 + 1 = 5.
    EXPECT_EQ(library->lastLoadReport().filesOpened, 2);
    const QStringList names = identifiersOf(library->fetchAssets(FetchOptions{}));
    EXPECT_EQ(names.size(), 5);
    EXPECT_FALSE(names.contains(QStringLiteral("Album/1.jpg")));
    EXPECT_TRUE(names.contains(QStringLiteral("Album/new.jpg")));
    const auto edited = library->fetchAssetsWithLocalIdentifiers({library->identifierTag() + QStringLiteral(":Album/0.jpg")}, {});
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.firstObject()->pixelWidth(), 100);
}

TEST_F(LibraryIndexTest, DamagedIndexIsRebuilt)
{
    writeImage(root() + QStringLiteral("/a.jpg"));
    makeLibrary()->reloadBlocking();
    const QDir indexFolder(folder.path() + QStringLiteral("/index"));
    const QStringList files = indexFolder.entryList(QDir::Files);
    // With no index file to damage, the checks below would prove nothing.
    ASSERT_FALSE(files.isEmpty());
    // The explicit length of 9 keeps the leading zero byte, which would otherwise end the string
    // at once.
    for (const QString &name : files)
        writeBytes(indexFolder.filePath(name), QByteArray("\x00\x01garbage", 9));
    auto library = makeLibrary();
    library->reloadBlocking();
    EXPECT_FALSE(library->lastLoadReport().indexUsed);
    EXPECT_EQ(library->lastLoadReport().photos, 1);
}

} // namespace
