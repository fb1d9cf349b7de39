// libheif lives in a module of its own (pelorin_heif) that the engine opens on the first HEIF
// file, beside the program in a build folder or in the libexec folder when installed. A system
// without the module, or without a usable libheif, must answer "not supported" for a HEIF file,
// not abort. The same holds for the pictures module, which `pelorin` opens for every format but
// JPEG. Run through the real program, copied into the layouts it meets.

#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

struct Layout {
    const char *name;
    const char *program;       // where the program goes, relative to the folder
    const char *module;        // where the HEIF module goes, or null
    bool brokenLibheif;        // a "libheif.so.1" that provides none of libheif's functions
    bool compressed;           // whether the photo is compressed
    const char *pictures = nullptr;   // where the pictures module goes, if not beside the HEIF one
    bool withPictures = true;
};

void place(const QTemporaryDir &dir, const char *relative, const QString &file)
{
    const QString target = QDir::cleanPath(dir.filePath(QString::fromLatin1(relative)));
    EXPECT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    EXPECT_TRUE(QFile::copy(file, target));
}

QJsonObject compressOnce(const QTemporaryDir &dir, const Layout &layout, const QByteArray &photoBytes,
                         const QString &photoName)
{
    const QString program = dir.filePath(QString::fromLatin1(layout.program));
    EXPECT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    EXPECT_TRUE(QFile::copy(QStringLiteral(PELORIN_BINARY), program));
    if (layout.module)
        place(dir, layout.module, QStringLiteral(PELORIN_HEIF_MODULE));
    if (layout.withPictures) {
        const QString beside = QFileInfo(QString::fromLatin1(layout.module ? layout.module : layout.program)).path();
        const QByteArray at = layout.pictures ? QByteArray(layout.pictures)
                                              : (beside + QStringLiteral("/" PELORIN_PICTURES_MODULE_FILE)).toLatin1();
        place(dir, at.constData(), QStringLiteral(PELORIN_PICTURES_MODULE));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (layout.brokenLibheif) {
        // zlib: it loads, but the module's libheif functions are not in it.
        Dl_info zlib{};
        EXPECT_NE(dladdr(reinterpret_cast<void *>(&zlibVersion), &zlib), 0);
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lib")));
        EXPECT_TRUE(QFile::link(QString::fromLocal8Bit(zlib.dli_fname), dir.filePath(QStringLiteral("lib/libheif.so.1"))));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.filePath(QStringLiteral("lib")));
    }
    const QString photo = dir.filePath(photoName);
    EXPECT_TRUE(TestImages::write(photo, photoBytes));

    QProcess p;
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("compress"), QStringLiteral("--json"), QStringLiteral("--output"),
                      dir.filePath(QStringLiteral("out")), photo});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    return QJsonDocument::fromJson(p.readAllStandardOutput().trimmed().split('\n').value(0)).object();
}

} // namespace

TEST(HeifAbsentTest, AHeifFileIsCompressedOnlyWhereTheModuleAndLibheifLoad)
{
    const Layout layouts[] = {
        {"build folder", "pelorin", PELORIN_HEIF_MODULE_FILE, false, true},
        {"installed", "bin/pelorin", "bin/" PELORIN_BIN_TO_LIBEXEC "/" PELORIN_HEIF_MODULE_FILE, false, true},
        {"no module", "bin/pelorin", nullptr, false, false, "bin/" PELORIN_BIN_TO_LIBEXEC "/" PELORIN_PICTURES_MODULE_FILE},
        {"module without libheif", "pelorin", PELORIN_HEIF_MODULE_FILE, true, false},
    };
    for (const Layout &layout : layouts) {
        QTemporaryDir dir;
        const QJsonObject outcome =
            compressOnce(dir, layout, TestImages::heic(TestImages::ramp(64, 48)), QStringLiteral("photo.heic"));
        EXPECT_EQ(outcome.value(QStringLiteral("compressed")).toBool(), layout.compressed) << layout.name;
        if (!layout.compressed)
            EXPECT_EQ(outcome.value(QStringLiteral("reason")).toString(), QStringLiteral("unsupported")) << layout.name;
    }
}

// Without the pictures module `pelorin` still compresses JPEGs, which never need it, and answers
// "not supported" for the formats that do.
TEST(HeifAbsentTest, OnlyFormatsOtherThanJpegNeedThePicturesModule)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool withPictures;
        bool compressed;
    } cases[] = {
        {"photo.png", TestImages::png(TestImages::ramp(64, 48)), true, true},
        {"photo.png", TestImages::png(TestImages::ramp(64, 48)), false, false},
        {"photo.jpg", TestImages::jpeg(TestImages::ramp(640, 480)), false, true},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        Layout layout{"build folder", "pelorin", PELORIN_HEIF_MODULE_FILE, false, c.compressed};
        layout.withPictures = c.withPictures;
        const QJsonObject outcome = compressOnce(dir, layout, c.bytes, QString::fromLatin1(c.name));
        EXPECT_EQ(outcome.value(QStringLiteral("compressed")).toBool(), c.compressed) << c.name << c.withPictures;
        if (!c.compressed)
            EXPECT_EQ(outcome.value(QStringLiteral("reason")).toString(), QStringLiteral("unsupported")) << c.name;
    }
}
