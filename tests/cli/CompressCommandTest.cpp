// `pelorin compress` in file mode: argument parsing, and the real program run on real files.

#include "../platform/imaging/TestImages.h"
#include "cli/CompressOptions.h"
#include "core/compression/CompressionManager.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CompressArgumentsTest, FractionsAndPercentagesMeanTheSameSliderValue)
{
    struct Case {
        const char *text;
        std::optional<float> value;
    } cases[] = {
        {"0.8", 0.8f}, {"80%", 0.8f}, {"1", 1.0f}, {"100%", 1.0f}, {"0", 0.0f}, {" 55% ", 0.55f},
        {"120%", std::nullopt}, {"1.01", std::nullopt}, {"-0.1", std::nullopt}, {"abc", std::nullopt}, {"%", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CompressArguments::parseFraction(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(CompressArgumentsTest, ResolutionIsTruncatedToWholePercentInSinglePrecision)
{
    EXPECT_EQ(CompressArguments::resizeFactor(0.874f), 0.87f);
    EXPECT_EQ(CompressArguments::resizeFactor(0.7f), 0.7f);
    EXPECT_EQ(double(CompressArguments::resizeFactor(0.7f)), double(0.7f));   // 0.699999988…, not 0.7
    EXPECT_EQ(CompressArguments::resizeFactor(1.0f), 1.0f);
    EXPECT_EQ(CompressArguments::resizeFactor(0.999f), 0.99f);
}

TEST(CompressArgumentsTest, UsageErrorsAreReported)
{
    const QStringList bad[] = {
        {},
        {QStringLiteral("--quality")},
        {QStringLiteral("--quality"), QStringLiteral("2"), QStringLiteral("a.jpg")},
        {QStringLiteral("--resolution=0.5%"), QStringLiteral("a.jpg")},
        {QStringLiteral("--frobnicate"), QStringLiteral("a.jpg")},
        {QStringLiteral("--output")},
    };
    for (const QStringList &args : bad) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CompressParse p = CompressArguments::parse(args);
        EXPECT_FALSE(p.options);
        EXPECT_FALSE(p.error.isEmpty());
    }
    const CompressParse ok = CompressArguments::parse({QStringLiteral("--quality=75%"), QStringLiteral("--resolution"),
                                                        QStringLiteral("0.5"), QStringLiteral("--json"),
                                                        QStringLiteral("--"), QStringLiteral("--odd-name.jpg")});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->quality, 0.75f);
    EXPECT_EQ(ok.options->resizeFactor(), 0.5f);
    EXPECT_TRUE(ok.options->json);
    EXPECT_EQ(ok.options->files, QStringList{QStringLiteral("--odd-name.jpg")});
}

class CompressProgramTest : public ::testing::Test {
protected:
    struct Run {
        int status;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &args, const QString &tmp = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp.isEmpty() ? dir.path() : tmp);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PELORIN_BINARY), QStringList{QStringLiteral("compress")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(TestImages::write(path, bytes));
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(CompressProgramTest, OutputFolderNamesFilesAfterSourcesAndNeverOverwrites)
{
    const QImage picture = TestImages::ramp(320, 240);
    const QString heic = file(QStringLiteral("in/IMG_0001.HEIC"), TestImages::heic(picture));
    const QString png = file(QStringLiteral("in/IMG_0001.png"), TestImages::png(picture));
    const QString taken = file(QStringLiteral("out/IMG_0002.jpg"), QByteArray("someone else's file"));
    const QString inside = file(QStringLiteral("out/IMG_0003.jpg"), TestImages::jpeg(picture));
    const QByteArray insideBefore = read(inside);
    const QString src2 = file(QStringLiteral("in/IMG_0002.jpg"), TestImages::jpeg(picture));

    const Run r = run({QStringLiteral("--output"), dir.filePath(QStringLiteral("out")), heic, png, src2, inside});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QDir out(dir.filePath(QStringLiteral("out")));
    EXPECT_TRUE(out.exists(QStringLiteral("IMG_0001.jpg")));
    EXPECT_TRUE(out.exists(QStringLiteral("IMG_0001-1.jpg")));
    EXPECT_TRUE(out.exists(QStringLiteral("IMG_0002-1.jpg")));
    EXPECT_TRUE(out.exists(QStringLiteral("IMG_0003-1.jpg")));
    EXPECT_EQ(read(taken), QByteArray("someone else's file"));
    EXPECT_EQ(read(inside), insideBefore);
    EXPECT_TRUE(r.out.contains("4 photos"));
}

TEST_F(CompressProgramTest, JsonTellsEachPhotoAndTheTotals)
{
    const QString photo = file(QStringLiteral("photo.jpg"), TestImages::jpeg(TestImages::ramp(640, 480)));
    const QString note = file(QStringLiteral("note.jpg"), QByteArray("plain text"));
    const Run r = run({QStringLiteral("--json"), QStringLiteral("--quality"), QStringLiteral("50%"), QStringLiteral("--resolution"),
                       QStringLiteral("0.5"), QStringLiteral("--output"), dir.filePath(QStringLiteral("o")), photo, note});
    EXPECT_EQ(r.status, 0) << "unchanged photos are outcomes, not errors";
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("input")).toString(), photo);
    EXPECT_TRUE(first.value(QStringLiteral("compressed")).toBool());
    EXPECT_TRUE(first.value(QStringLiteral("reason")).isNull());
    EXPECT_EQ(first.value(QStringLiteral("width")).toInt(), 320);
    EXPECT_EQ(first.value(QStringLiteral("height")).toInt(), 240);
    EXPECT_EQ(first.value(QStringLiteral("originalBytes")).toInteger(), QFileInfo(photo).size());
    EXPECT_EQ(first.value(QStringLiteral("compressedBytes")).toInteger(),
              QFileInfo(first.value(QStringLiteral("output")).toString()).size());
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_FALSE(second.value(QStringLiteral("compressed")).toBool());
    EXPECT_EQ(second.value(QStringLiteral("reason")).toString(), QStringLiteral("notAnImage"));
    EXPECT_TRUE(second.value(QStringLiteral("output")).isNull());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("o/note.jpg"))));
    const QJsonObject summary = QJsonDocument::fromJson(lines[2]).object();
    EXPECT_EQ(summary.value(QStringLiteral("photos")).toInt(), 2);
    EXPECT_EQ(summary.value(QStringLiteral("compressed")).toInt(), 1);
    EXPECT_EQ(summary.value(QStringLiteral("compressedBytes")).toInteger(), first.value(QStringLiteral("compressedBytes")).toInteger());
}

TEST_F(CompressProgramTest, WithoutOutputARunFolderHoldsPositionNamedFilesLikeTheWindowWrites)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(1000, 700)));
    const QString broken = file(QStringLiteral("b.jpg"), QByteArray("xx"));
    QTemporaryDir tmp;
    const Run r = run({QStringLiteral("--resolution"), QStringLiteral("70%"), broken, photo}, tmp.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList runs = QDir(tmp.filePath(QStringLiteral("tempPhotosOutput"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(runs.size(), 1);
    const QDir run(tmp.filePath(QStringLiteral("tempPhotosOutput/") + runs.first()));
    EXPECT_FALSE(run.exists(QStringLiteral("compressed0.jpg")));
    ASSERT_TRUE(run.exists(QStringLiteral("compressed1.jpg")));

    // The window hands the engine its single-precision slider values widened to double.
    const QString windowOut = dir.filePath(QStringLiteral("window.jpg"));
    CompressionManager::compressNow(photo, windowOut, double(0.8f), double(CompressArguments::resizeFactor(0.7f)));
    EXPECT_EQ(read(run.filePath(QStringLiteral("compressed1.jpg"))), read(windowOut));
}

TEST_F(CompressProgramTest, ExitStatusSaysUsageErrorOrNoFolder)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(64, 64)));
    EXPECT_EQ(run({QStringLiteral("--quality"), QStringLiteral("150%"), photo}).status, 2);
    EXPECT_EQ(run({}).status, 2);
    const QString blocker = file(QStringLiteral("blocker"), QByteArray("a file where a folder should go"));
    EXPECT_EQ(run({QStringLiteral("--output"), blocker + QStringLiteral("/sub"), photo}).status, 1);
    EXPECT_EQ(run({photo}, blocker).status, 1);
    EXPECT_EQ(run({QStringLiteral("--help")}).status, 0);
}

} // namespace
