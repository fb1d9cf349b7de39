// Placing a finished copy into the user's output folder when it cannot be renamed there (the
// output folder on another file system than the run folder).

#include "cli/CompressFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Armed by a test: every rename fails as between two file systems, and the first write of more
// than a byte ends the process half way through, as a kill or a power cut would.
std::atomic<bool> crossDevice{false};
std::atomic<bool> dieMidWrite{false};
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    using Rename = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    if (crossDevice) {
        errno = EXDEV;
        return -1;
    }
    return real(fromDir, from, toDir, to, flags);
}

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    using Write = ssize_t (*)(int, const void *, size_t);
    static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    if (dieMidWrite && size > 1) {
        real(fd, data, size / 2);
        ::_exit(9);
    }
    return real(fd, data, size);
}

namespace {

class OutputPlacementTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString runFile() const { return folder.path() + QStringLiteral("/run/0.jpg"); }
    QString output() const { return folder.path() + QStringLiteral("/out"); }
    QString original() const { return folder.path() + QStringLiteral("/IMG_0001.HEIC"); }
    const QByteArray bytes = QByteArray(256 * 1024, 'j');

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.path() + QStringLiteral("/run")) && QDir().mkpath(output()));
        for (const QString &path : {runFile(), original()}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
    }
    void TearDown() override { crossDevice = dieMidWrite = false; }

    QStringList outputEntries() const
    {
        return QDir(output()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(OutputPlacementTest, ACopyToAnotherFileSystemArrivesWholeUnderAFreeName)
{
    {
        QFile taken(output() + QStringLiteral("/IMG_0001.jpg"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly) && taken.write("mine") == 4);
    }
    crossDevice = true;
    QString error;
    const QString placed = CompressFiles::placeOutputFile(runFile(), QDir(output()), original(), &error);
    crossDevice = false;
    EXPECT_EQ(placed, output() + QStringLiteral("/IMG_0001-1.jpg")) << error.toStdString();
    QFile copy(placed), taken(output() + QStringLiteral("/IMG_0001.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(taken.readAll(), QByteArray("mine"));
    EXPECT_FALSE(QFile::exists(runFile()));
    EXPECT_EQ(outputEntries(), QStringList({QStringLiteral("IMG_0001-1.jpg"), QStringLiteral("IMG_0001.jpg")}));
}

TEST_F(OutputPlacementTest, ACopyCutShortLeavesNothingInTheOutputFolder)
{
    // Forked, so that the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            crossDevice = dieMidWrite = true;
            CompressFiles::placeOutputFile(runFile(), QDir(output()), original());
            ::_exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(outputEntries(), QStringList());
    EXPECT_TRUE(QFile::exists(runFile()));
}

} // namespace
