// Pelorin's own files list the user's photos, private albums included: they and the folders
// Pelorin makes for them are for the user alone, whatever the umask.

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "core/compression/RunFolder.h"
#include "platform/photolibrary/AssetRecord.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/Preferences.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Lets Pelorin's own code write its files under a permissive umask, then reads back their modes:
// 0700 for folders, 0600 for files. The cache and configuration folders start out open, and a
// library load, a size cache, a preference and a run folder are then set to work. modeOf uses
// lstat, so a link is judged by itself and not by its target; a path it cannot read gives 0xFFFF,
// which no mode masked with 07777 can equal, so a missing file fails the comparison.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFF;
}

TEST(PrivateFilesTest, IndexCacheAccessFilePreferencesAndCacheFoldersAreTheUsersAlone)
{
    // Under 022 a file created with the usual modes comes out as 0644 and a folder as 0755, so a
    // stricter mode below must come from the code that made it.
    const mode_t previous = ::umask(022);
    QTemporaryDir folder;
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Pelorin");
    // Folders of an older version, still open to all.
    QDir().mkpath(caches);
    QDir().mkpath(config);
    ::chmod(QFile::encodeName(caches).constData(), 0755);
    ::chmod(QFile::encodeName(config).constData(), 0755);

    QDir().mkpath(folder.path() + QStringLiteral("/photos/Private"));
    QImage photo(16, 16, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    ASSERT_TRUE(photo.save(folder.path() + QStringLiteral("/photos/Private/a.jpg"), "JPEG"));
    auto library = PhotoLibrary::create(LibraryConfiguration{folder.path() + QStringLiteral("/photos"), {}, {}, {}});
    library->setAuthorization(true);
    library->reloadBlocking();

    {
        auto record = std::make_shared<AssetRecord>();
        record->identifier = QStringLiteral("x");
        AssetsFileSizeCacheManager cache(AssetsFileSizeCacheManager::cacheFileURL());
        cache.store(LibraryAsset(record, {}), 1234);
        // Flushed at once, so that the cache file is there when its mode is read.
        cache.flush();
    }
    Preferences::shared()->setKeepOriginalDate(true);
    const RunFolder::Made run = RunFolder::make();
    ASSERT_TRUE(run.folder) << run.error.toStdString();
    ::umask(previous);

    EXPECT_EQ(modeOf(caches), 0700u);
    EXPECT_EQ(modeOf(config), 0700u);
    EXPECT_EQ(modeOf(AssetsFileSizeCacheManager::cacheFileURL().toLocalFile()), 0600u);
    EXPECT_EQ(modeOf(config + QStringLiteral("/photolibrary.ini")), 0600u);
    EXPECT_EQ(modeOf(QSettings().fileName()), 0600u);
    int indexFiles = 0;
    QDirIterator it(caches + QStringLiteral("/photolibrary"), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The iterator lists what is below this folder but not the folder itself, so it is checked on
    // its own.
    EXPECT_EQ(modeOf(caches + QStringLiteral("/photolibrary")), 0700u);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(modeOf(path), it.fileInfo().isDir() ? 0700u : 0600u);
        indexFiles += it.fileInfo().isFile() ? 1 : 0;
    }
    // With nothing listed the loop would pass without checking a single file.
    EXPECT_GE(indexFiles, 1);
    // The preferences object is shared by the whole process, so the value set above would reach
    // later tests.
    TestEnvironment::clearPreferences();
}

} // namespace
