/*
 * Exercises the cache of file sizes against a real JSON file in a temporary folder: what it
 * writes, what it accepts on loading and when it writes. A stored size can be looked up at once,
 * while the file follows later, after flush(), after a delay or when the cache is destroyed. Tests
 * that read the file therefore go through one of these three first. Several build a second cache
 * on the same path to check what a later run would load.
 */
#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/AssetRecord.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Returns 0 when the path cannot be examined. The inode number serves as the identity of the file:
// a write that replaces the file gives the path a new one, even if the contents are equal.
ino_t inode(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Builds an asset from a bare record, with no library behind it. A missing date clears its flag
// and leaves its milliseconds at 0, so the flag is what tells a missing date from 1970.
LibraryAsset assetWith(const QString &identifier, std::optional<QDateTime> modified, std::optional<QDateTime> created)
{
    auto record = std::make_shared<AssetRecord>();
    record->identifier = identifier;
    record->hasModificationDate = modified.has_value();
    record->modificationMSecs = modified ? modified->toMSecsSinceEpoch() : 0;
    record->hasCreationDate = created.has_value();
    record->creationMSecs = created ? created->toMSecsSinceEpoch() : 0;
    return LibraryAsset(record, {});
}

class AssetsFileSizeCacheManagerTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // The caches folder does not exist at first, so a cache that writes here has to create it,
    // unless writeFile() has done so.
    QString path() const { return folder.path() + QStringLiteral("/caches/cache.json"); }

    // A file that cannot be opened records a failure and gives an empty object. EXPECT is needed
    // here because ASSERT does not compile in a function that returns a value.
    QJsonObject fileContents() const
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Overwrites whatever the file held before. A failing ASSERT leaves this helper but not the
    // test that called it.
    void writeFile(const QByteArray &bytes) const
    {
        QDir().mkpath(folder.path() + QStringLiteral("/caches"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

const QDateTime modified(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC);   // 86400 s after the reference date

TEST_F(AssetsFileSizeCacheManagerTest, FirstStoreCreatesTheFileInItsExactFormat)
{
    AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
    EXPECT_FALSE(cache.lookup(QStringLiteral("a")).has_value());
    // No creation date is given, so the date in the file can only come from the modification date.
    cache.store(assetWith(QStringLiteral("a"), modified, std::nullopt), 1234);
    cache.flush();
    const QJsonObject file = fileContents();
    ASSERT_EQ(file.size(), 1);
    const QJsonObject entry = file[QStringLiteral("a")].toObject();
    EXPECT_EQ(entry[QStringLiteral("assetIdentifier")].toString(), QStringLiteral("a"));
    // The date is stored as seconds since 1 January 2001 UTC, so 2 January gives 86400.
    EXPECT_DOUBLE_EQ(entry[QStringLiteral("assetLastUpdateDate")].toDouble(), 86400.0);
    EXPECT_EQ(entry[QStringLiteral("assetFileSize")].toInteger(), 1234);

    // Read back by the next process.
    AssetsFileSizeCacheManager relaunched(QUrl::fromLocalFile(path()));
    ASSERT_TRUE(relaunched.lookup(QStringLiteral("a")).has_value());
    EXPECT_EQ(relaunched.lookup(QStringLiteral("a"))->assetFileSize, 1234);
    EXPECT_EQ(relaunched.lookup(QStringLiteral("a"))->assetLastUpdateDate, modified);
}

TEST_F(AssetsFileSizeCacheManagerTest, UnusableFileLoadsEmptyAndIsReplacedWhole)
{
    // Covers an empty file, text that is not JSON, an array at the top level, an entry without its
    // date and a date of the wrong type. In the fourth case entry a is complete, but b lacks its
    // date, and the whole file is turned down with it.
    const QByteArray unusable[] = {
        QByteArray(),
        QByteArray("not json"),
        QByteArray("[1, 2]"),
        QByteArray(R"({"a": {"assetIdentifier": "a", "assetLastUpdateDate": 1.5, "assetFileSize": 10},)"
                   R"( "b": {"assetIdentifier": "b", "assetFileSize": 10}})"),
        QByteArray(R"({"a": {"assetIdentifier": "a", "assetLastUpdateDate": "yesterday", "assetFileSize": 10}})"),
    };
    for (const QByteArray &bytes : unusable) {
        writeFile(bytes);
        AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
        EXPECT_TRUE(cache.cache().isEmpty()) << bytes.constData();
        cache.store(assetWith(QStringLiteral("z"), modified, std::nullopt), 7);
        cache.flush();
        // The key z alone shows that nothing of the unusable file was merged into the new one.
        EXPECT_EQ(fileContents().keys(), QStringList{QStringLiteral("z")}) << bytes.constData();
    }
}

TEST_F(AssetsFileSizeCacheManagerTest, StoringAgainReplacesSizeAndDate)
{
    AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
    cache.store(assetWith(QStringLiteral("a"), modified, std::nullopt), 10);
    cache.store(assetWith(QStringLiteral("b"), modified, std::nullopt), 20);
    // Same identifier, but one day later and with a new size: the entry is replaced, so the file
    // holds two entries and not three.
    cache.store(assetWith(QStringLiteral("a"), modified.addDays(1), std::nullopt), 11);
    cache.flush();
    const QJsonObject file = fileContents();
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file[QStringLiteral("a")].toObject()[QStringLiteral("assetFileSize")].toInteger(), 11);
    EXPECT_DOUBLE_EQ(file[QStringLiteral("a")].toObject()[QStringLiteral("assetLastUpdateDate")].toDouble(), 2 * 86400.0);
}

TEST_F(AssetsFileSizeCacheManagerTest, DateFallsBackToCreationThenToNowAndZeroIsNeverStored)
{
    AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
    // The modification date is absent and the creation date takes its place.
    cache.store(assetWith(QStringLiteral("created"), std::nullopt, modified), 5);
    EXPECT_EQ(cache.lookup(QStringLiteral("created"))->assetLastUpdateDate, modified);

    // Both bounds are widened by one millisecond, so a date rounded to a neighbouring millisecond
    // still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    cache.store(assetWith(QStringLiteral("undated"), std::nullopt, std::nullopt), 5);
    const QDateTime stored = cache.lookup(QStringLiteral("undated"))->assetLastUpdateDate;
    EXPECT_GE(stored, before);
    EXPECT_LE(stored, QDateTime::currentDateTimeUtc().addMSecs(1));

    // A size of 0 leaves no entry in memory, and after the flush none in the file either.
    cache.store(assetWith(QStringLiteral("zero"), modified, std::nullopt), 0);
    EXPECT_FALSE(cache.lookup(QStringLiteral("zero")).has_value());
    cache.flush();
    EXPECT_FALSE(fileContents().contains(QStringLiteral("zero")));
}

TEST_F(AssetsFileSizeCacheManagerTest, FailedWriteKeepsTheEntryInMemory)
{
    // Creates the caches folder along the way. The file must be removed again before mkpath(),
    // which cannot make a folder where a file of that name stands.
    writeFile("{}");
    QFile::remove(path());
    QDir().mkpath(path());   // a folder where the file should be: every write fails
    AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
    cache.store(assetWith(QStringLiteral("a"), modified, std::nullopt), 3);
    ASSERT_TRUE(cache.lookup(QStringLiteral("a")).has_value());
    EXPECT_EQ(cache.lookup(QStringLiteral("a"))->assetFileSize, 3);
}

// The picker stores a size per cell as the user flings: the file is written once for the whole
// burst, off the GUI thread, and holds every size of it.
TEST_F(AssetsFileSizeCacheManagerTest, BurstOfStoresIsWrittenOnceWithAllOfThem)
{
    AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
    for (int i = 0; i < 300; ++i) {
        cache.store(assetWith(QStringLiteral("photo %1").arg(i), modified, std::nullopt), 1000 + i);
        // Looked up inside the loop, because a size has to be available at once even though it is
        // not on disk yet.
        ASSERT_EQ(cache.lookup(QStringLiteral("photo %1").arg(i))->assetFileSize, 1000 + i);
    }
    EXPECT_FALSE(QFile::exists(path())) << "written during the burst";

    // Processes events while it polls, for up to five seconds. The file is read as soon as it
    // appears, so its first version must already hold all 300 sizes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path()); }, 5000));
    const QJsonObject file = fileContents();
    ASSERT_EQ(file.size(), 300);
    EXPECT_EQ(file[QStringLiteral("photo 299")].toObject()[QStringLiteral("assetFileSize")].toInteger(), 1299);
    // Nothing changed since: no second write (a write replaces the file, a new one each time).
    const ino_t written = inode(path());
    // Three intervals leave time for another write, had one been scheduled, to show up as a
    // changed inode.
    QTest::qWait(3 * AssetsFileSizeCacheManager::writeInterval);
    EXPECT_EQ(inode(path()), written);
}

// Sizes stored just before the window closes are in the file once the cache is gone.
TEST_F(AssetsFileSizeCacheManagerTest, FileIsCompleteOnceTheCacheIsDestroyed)
{
    // An entry from an earlier run must survive: one old and 50 new make the 51 expected below.
    writeFile(R"({"old": {"assetIdentifier": "old", "assetLastUpdateDate": 86400, "assetFileSize": 5}})");
    {
        // The inner scope destroys the cache without a flush() call, so the destructor itself has
        // to have the file written before it returns.
        AssetsFileSizeCacheManager cache(QUrl::fromLocalFile(path()));
        for (int i = 0; i < 50; ++i)
            cache.store(assetWith(QStringLiteral("photo %1").arg(i), modified, std::nullopt), 1000 + i);
    }
    const QJsonObject file = fileContents();
    EXPECT_EQ(file.size(), 51);
    EXPECT_TRUE(file.contains(QStringLiteral("old")));
    EXPECT_EQ(file[QStringLiteral("photo 49")].toObject()[QStringLiteral("assetFileSize")].toInteger(), 1049);
    AssetsFileSizeCacheManager relaunched(QUrl::fromLocalFile(path()));
    EXPECT_EQ(relaunched.cache().size(), 51);
}

} // namespace
