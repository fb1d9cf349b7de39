// libheif is opened on first use: a system without it, or with a library of that name that
// lacks a function Pelorin calls, must answer "not supported" for a HEIF file, not abort.
// Run through the real program, since every test process has the real libheif loaded.

#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

TEST(HeifAbsentTest, AHeifFileIsNotSupportedAndNothingAborts)
{
    QTemporaryDir dir;
    // A "libheif.so.1" that is zlib: it loads, but provides none of libheif's functions.
    Dl_info zlib{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&zlibVersion), &zlib), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lib")));
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(zlib.dli_fname), dir.filePath(QStringLiteral("lib/libheif.so.1"))));
    const QString photo = dir.filePath(QStringLiteral("photo.heic"));
    ASSERT_TRUE(TestImages::write(photo, TestImages::heic(TestImages::ramp(64, 48))));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.filePath(QStringLiteral("lib")));
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELORIN_BINARY),
            {QStringLiteral("compress"), QStringLiteral("--json"), QStringLiteral("--output"), dir.filePath(QStringLiteral("out")), photo});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    const QJsonObject outcome = QJsonDocument::fromJson(p.readAllStandardOutput().trimmed().split('\n').value(0)).object();
    EXPECT_FALSE(outcome.value(QStringLiteral("compressed")).toBool());
    EXPECT_EQ(outcome.value(QStringLiteral("reason")).toString(), QStringLiteral("unsupported"));
}

} // namespace
