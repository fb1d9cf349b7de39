// `pelorin compress` in file mode: argument parsing, and the real program run on real files.

#include "cli/CompressLibrary.h"
#include "support/TestImages.h"
#include "support/UnprivilegedUser.h"
#include "cli/CompressOptions.h"
#include "core/compression/CompressionManager.h"
#include "core/compression/CompressionModel.h"

#include <QBuffer>
#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Results are compared exactly as optional floats, so "80%" must give the very same value as 0.8f,
// not one close to it. Blanks around the text are allowed, and both ends of the range, 0 and 1,
// are accepted. "nan" has a row of its own because a NaN compares false with both limits, so a
// check that only looks for values below 0 or above 1 would let it pass.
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
    // Goes through CompressOptions, so the rounding checked is the one the parsed options give.
    const auto factor = [](float resolution) {
        CompressOptions options;
        options.resolution = resolution;
        return options.resizeFactor();
    };
    // 0.874 is 87.4 percent, cut to 87 and so 0.87. The 0.7 row depends on single precision: 0.7f
    // is slightly below 0.7, but times 100 it rounds to exactly 70 as a float, whereas in double
    // it would stay at 69.9999988 and be cut to 69. Likewise 0.999 is cut to 99 percent, not
    // rounded up to 100.
    EXPECT_EQ(factor(0.874f), 0.87f);
    EXPECT_EQ(factor(0.7f), 0.7f);
    EXPECT_EQ(double(factor(0.7f)), double(0.7f));   // 0.699999988…, not 0.7
    EXPECT_EQ(factor(1.0f), 1.0f);
    EXPECT_EQ(factor(0.999f), 0.99f);
}

// A failed parse leaves the options empty and the error text filled, and both are checked. The
// list covers no arguments at all, a missing value, a value out of range and an unknown option. A
// resolution of 0.5% lies inside 0 to 1 but would be cut to 0 whole percent, so it is refused too.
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
    // Mixes the two ways of giving a value, joined by an equals sign and as the next argument.
    // After the bare "--" nothing is an option any more, so a photo whose name begins with dashes
    // can still be given.
    const CompressParse ok = CompressArguments::parse({QStringLiteral("--quality=75%"), QStringLiteral("--resolution"),
                                                        QStringLiteral("0.5"), QStringLiteral("--json"),
                                                        QStringLiteral("--"), QStringLiteral("--odd-name.jpg")});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->quality, 0.75f);
    EXPECT_EQ(ok.options->resizeFactor(), 0.5f);
    EXPECT_TRUE(ok.options->json);
    EXPECT_EQ(ok.options->files, QStringList{QStringLiteral("--odd-name.jpg")});
}

TEST(CompressArgumentsTest, UsageErrorsSayWhatWasWrong)
{
    // The whole message is compared, so a change of wording in the parser has to be made here as
    // well.
    struct Case { QStringList args; const char *error; };
    const QList<Case> files{
        {{}, "no photo files given"},
        {{QStringLiteral("a.jpg"), QStringLiteral("--quality")}, "--quality needs a value"},
        {{QStringLiteral("a.jpg"), QStringLiteral("--output")}, "--output needs a folder"},
        {{QStringLiteral("--output="), QStringLiteral("a.jpg")}, "--output needs a folder"},
        {{QStringLiteral("--frobnicate=1"), QStringLiteral("a.jpg")}, "unknown option '--frobnicate'"},
        {{QStringLiteral("--quality"), QStringLiteral("2"), QStringLiteral("a.jpg")},
         "--quality: '2' is not a fraction from 0 to 1 or a percentage from 0% to 100%"},
        {{QStringLiteral("--resolution=0.5%"), QStringLiteral("a.jpg")}, "--resolution: '0.5%' is below 1%"},
        {{QStringLiteral("--encoder"), QStringLiteral("fast"), QStringLiteral("a.jpg")}, "--encoder must be 'shipped' or 'plain'"},
        {{QStringLiteral("--save"), QStringLiteral("a.jpg")}, "unknown option '--save'"},   // library photos only
        {{QStringLiteral("--jobs"), QStringLiteral("0"), QStringLiteral("a.jpg")}, "--jobs: '0' is not a whole number of at least 1"},
        {{QStringLiteral("--jobs=two"), QStringLiteral("a.jpg")}, "--jobs: 'two' is not a whole number of at least 1"},
        {{QStringLiteral("a.jpg"), QStringLiteral("--jobs")}, "--jobs needs a value"},
    };
    for (const Case &c : files) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(CompressArguments::parse(c.args).error, QString::fromUtf8(c.error));
    }
    // The rows below are appended to this valid start, so the error can only come from what a row
    // adds. No folder L is created by the test: these messages are expected without one.
    const QStringList library{QStringLiteral("--library"), QStringLiteral("L")};
    const QList<Case> libraryMode{
        {library + QStringList{QStringLiteral("--cloud")}, "--cloud needs a folder"},
        {library + QStringList{QStringLiteral("--album")}, "--album needs a title"},
        {library + QStringList{QStringLiteral("--keep-date")}, "--keep-date, --no-keep-date and --remove-originals only apply with --save"},
        {library + QStringList{QStringLiteral("--output"), QStringLiteral("o")},
         "--output does not apply to library photos: they go into a new run folder"},
    };
    // Library arguments have their own parser, CompressLibrary::parse, with options the file mode
    // above refuses, such as --save.
    for (const Case &c : libraryMode) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(CompressLibrary::parse(c.args).error, QString::fromUtf8(c.error));
    }
}

TEST(CompressArgumentsTest, LibraryModeTakesTheLaterDateChoiceAndIdentifiersAfterTheDashes)
{
    // --save has to be present, since the date options are an error without it.
    const QStringList library{QStringLiteral("--library=L"), QStringLiteral("--save")};
    // Both date options are given in either order, and the last one wins: here --keep-date, in the
    // next call --no-keep-date.
    const auto keep = CompressLibrary::parse(library + QStringList{QStringLiteral("--no-keep-date"), QStringLiteral("--keep-date")});
    ASSERT_TRUE(keep.options) << keep.error.toStdString();
    EXPECT_EQ(keep.options->keepDate, true);
    const auto dont = CompressLibrary::parse(library + QStringList{QStringLiteral("--keep-date"), QStringLiteral("--no-keep-date"),
                                                                   QStringLiteral("a.jpg"), QStringLiteral("--"), QStringLiteral("--b.jpg")});
    ASSERT_TRUE(dont.options) << dont.error.toStdString();
    EXPECT_EQ(dont.options->keepDate, false);
    EXPECT_EQ(dont.options->compress.libraryDir, QStringLiteral("L"));
    EXPECT_EQ(dont.options->compress.files, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("--b.jpg")}));
    // With neither option the choice stays empty, which is different from false: an empty value
    // leaves the decision to the setting, false overrides it.
    EXPECT_FALSE(CompressLibrary::parse(library).options->keepDate.has_value());   // the window's setting holds
}

// Starts the built program as a child process with its cache inside a temporary folder, so a test
// sees only files from its own runs. GoogleTest makes a new fixture object for each test, hence
// also a new folder. Tests lay out their inputs with file(), start the program with run(), then
// examine the exit status, the two output streams and what is left on disk.
class CompressProgramTest : public ::testing::Test {
protected:
    // What is known of the program once it has ended: its exit status and both streams, kept apart
    // so that results and error messages can be checked separately.
    struct Run {
        int status;
        QByteArray out;
        QByteArray err;
    };
    // The program's private temporary folder under this cache folder.
    static QString privateTmp(const QString &cacheHome) { return cacheHome + QStringLiteral("/Pelorin/Pelorin/tmp"); }
    // The cache used when a test names no other. It is not created here, so by default the program
    // starts without one.
    QString cacheHome() const { return dir.filePath(QStringLiteral("cache")); }

    // TMPDIR names the same folder as the cache folder's private one, so a program that wrote
    // into the shared temporary folder would write there too, unchecked.
    Run run(const QStringList &args, const QString &cache = {})
    {
        // The child gets this process's environment with just the two folder variables replaced.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = cache.isEmpty() ? cacheHome() : cache;
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        env.insert(QStringLiteral("TMPDIR"), privateTmp(home));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PELORIN_BINARY), QStringList{QStringLiteral("compress")} + args);
        // Waits up to a minute. This has to be EXPECT rather than ASSERT, because ASSERT returns
        // without a value and the function has to return a Run; after a timeout the test is marked
        // failed and goes on.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }
    // Writes a test input and returns its full path. The name may contain folders, which are
    // created first: "in/a/same.jpg" makes in and in/a.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(TestImages::write(path, bytes));
        return path;
    }
    // The permission bits of the path itself: lstat does not follow a link, so a link is not
    // mistaken for its target. A path that cannot be examined gives 0xFFFF, which lies above the
    // largest possible result, 07777, and so never equals an expected mode.
    static unsigned modeOf(const QString &path)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
    }
    // A file that cannot be opened reads as empty, just like an empty file, so existence has to be
    // checked separately where the difference matters.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Deleted with everything in it when the fixture is destroyed at the end of the test.
    QTemporaryDir dir;
};

// Covers the three ways a name can be taken. IMG_0001.HEIC and IMG_0001.png both lead to
// IMG_0001.jpg, so the first gets it and the second becomes IMG_0001-1.jpg. IMG_0002.jpg already
// belongs to an unrelated file. IMG_0003.jpg is itself an input lying in the output folder, so its
// copy has to go beside it.
TEST_F(CompressProgramTest, OutputFolderNamesFilesAfterSourcesAndNeverOverwrites)
{
    const QImage picture = TestImages::ramp(320, 240);
    const QString heic = file(QStringLiteral("in/IMG_0001.HEIC"), TestImages::heic(picture));
    const QString png = file(QStringLiteral("in/IMG_0001.png"), TestImages::png(picture));
    const QString taken = file(QStringLiteral("out/IMG_0002.jpg"), QByteArray("someone else's file"));
    const QString inside = file(QStringLiteral("out/IMG_0003.jpg"), TestImages::jpeg(picture));
    // Read before the run, to show afterwards that an original inside the output folder kept its
    // bytes.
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

TEST_F(CompressProgramTest, OutputCopiesAreNoMoreOpenThanTheirOriginals)
{
    // Fixed so that the result does not depend on the umask of whoever runs the tests. A copy gets
    // its original's mode less the bits in the umask: 0666 without 022 is 0644, while 0600 loses
    // nothing.
    const mode_t previous = ::umask(022);   // the program inherits it
    const QByteArray jpeg = TestImages::jpeg(TestImages::ramp(320, 240));
    const QString secret = file(QStringLiteral("in/secret.jpg"), jpeg);
    const QString open = file(QStringLiteral("in/open.jpg"), jpeg);
    ::chmod(QFile::encodeName(secret).constData(), 0600);
    ::chmod(QFile::encodeName(open).constData(), 0666);
    const Run r = run({QStringLiteral("--quality"), QStringLiteral("50%"), QStringLiteral("--output"),
                       dir.filePath(QStringLiteral("out")), secret, open});
    ::umask(previous);
    // The assertion comes after the old umask is restored: a failure returns from the test at once
    // and would otherwise leave the changed umask to the tests that follow.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("out/secret.jpg"))), 0600u);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("out/open.jpg"))), 0644u);
}

TEST_F(CompressProgramTest, ALinkTheUserNamesIsFollowedToItsPhotoButADanglingOneIsNot)
{
    const QString photo = file(QStringLiteral("in/photo.jpg"), TestImages::jpeg(TestImages::ramp(320, 240)));
    const QString link = dir.filePath(QStringLiteral("in/shortcut.jpg"));
    const QString dangling = dir.filePath(QStringLiteral("in/gone.jpg"));
    // On Unix QFile::link makes a symbolic link at its second argument, pointing to the first. The
    // second link points to a name that is never created.
    ASSERT_TRUE(QFile::link(photo, link));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("in/nothing.jpg")), dangling));
    const Run r = run({QStringLiteral("--quality"), QStringLiteral("50%"), QStringLiteral("--output"),
                       dir.filePath(QStringLiteral("out")), link, dangling});
    // The photo is reported and written under the link's name, shortcut.jpg, not under the name of
    // the file it points to. The dangling link counts as unchanged, so only one photo is
    // compressed.
    EXPECT_TRUE(r.out.contains("shortcut.jpg: ")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/shortcut.jpg"))));
    EXPECT_TRUE(r.out.contains("gone.jpg: unchanged")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("1 compressed")) << r.out.toStdString();
}

TEST_F(CompressProgramTest, CopyThatCannotBeWrittenFailsTheRunWithTheReason)
{
    const QString photo = file(QStringLiteral("in/p.jpg"), TestImages::jpeg(TestImages::ramp(320, 240)));
    QDir().mkpath(dir.filePath(QStringLiteral("locked")));
    Run r;
    {
        // Permission bits do not hold back root, so the folder is locked and the program run while
        // this object lives. The inner block ends its life before the results are checked, which
        // is why r is declared outside.
        UnprivilegedUser user(dir.path());
        ASSERT_TRUE(user.ok());
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // created in it.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        r = run({QStringLiteral("--quality"), QStringLiteral("50%"), QStringLiteral("--output"),
                 dir.filePath(QStringLiteral("locked")), photo});
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A copy that could not be written is a failure with status 1, unlike a photo left unchanged,
    // which still ends with 0. The reason from the system must reach the user, and no partial file
    // may stay in the folder.
    EXPECT_EQ(r.status, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("could not be written")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Permission denied")) << r.out.toStdString();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("locked"))).isEmpty());
}

TEST_F(CompressProgramTest, ControlCharactersInNamesAreEscapedInText)
{
    // A name that would print as a second, made-up photo line, and a terminal control sequence.
    const QString photo = file(QStringLiteral("a.jpg: saved 99%\nfake\x1b[2K.jpg"), TestImages::jpeg(TestImages::ramp(64, 64)));
    const Run r = run({photo});
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // Were the newline in the name printed as it is, the photo would take two lines and the count
    // would be 4.
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();   // the photo, the totals, the folder
    // The name must show a backslash and an n for the newline, and the four characters \x1b for
    // the escape byte, so that the output keeps one line per photo.
    EXPECT_TRUE(lines.first().contains("saved 99%\\nfake\\x1b[2K.jpg")) << lines.first().toStdString();
    EXPECT_FALSE(r.out.contains('\x1b'));
}

TEST_F(CompressProgramTest, JsonTellsEachPhotoAndTheTotals)
{
    const QString photo = file(QStringLiteral("photo.jpg"), TestImages::jpeg(TestImages::ramp(640, 480)));
    const QString note = file(QStringLiteral("note.jpg"), QByteArray("plain text"));
    // A resolution of 0.5 turns 640 x 480 into the 320 x 240 expected below. The second input has
    // a photo's name but holds plain text.
    const Run r = run({QStringLiteral("--json"), QStringLiteral("--quality"), QStringLiteral("50%"), QStringLiteral("--resolution"),
                       QStringLiteral("0.5"), QStringLiteral("--output"), dir.filePath(QStringLiteral("o")), photo, note});
    EXPECT_EQ(r.status, 0) << "unchanged photos are outcomes, not errors";
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // One JSON object per line: the two photos in the order given, then the totals.
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("input")).toString(), photo);
    EXPECT_TRUE(first.value(QStringLiteral("compressed")).toBool());
    // isNull is true only for a key that is present with the value null; a missing key gives an
    // undefined value, for which it is false. The keys therefore have to be written even when
    // there is nothing to tell.
    EXPECT_TRUE(first.value(QStringLiteral("reason")).isNull());
    EXPECT_EQ(first.value(QStringLiteral("width")).toInt(), 320);
    EXPECT_EQ(first.value(QStringLiteral("height")).toInt(), 240);
    EXPECT_EQ(first.value(QStringLiteral("originalBytes")).toInteger(), QFileInfo(photo).size());
    // The reported size has to agree with the file on disk, found through the reported output
    // path.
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
    // Only the compressed photo counts here: the text file adds nothing to the compressed bytes.
    EXPECT_EQ(summary.value(QStringLiteral("compressedBytes")).toInteger(), first.value(QStringLiteral("compressedBytes")).toInteger());
}

TEST_F(CompressProgramTest, WithoutOutputARunFolderHoldsPositionNamedFilesLikeTheWindowWrites)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(1000, 700)));
    const QString broken = file(QStringLiteral("b.jpg"), QByteArray("xx"));
    // A cache of its own, so the single run folder expected below can only come from this run.
    QTemporaryDir cache;
    // The broken file goes first on purpose. Files are named by position in the argument list,
    // counted from 0, so the photo becomes compressed1.jpg and position 0 stays without a file.
    const Run r = run({QStringLiteral("--resolution"), QStringLiteral("70%"), broken, photo}, cache.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString outputs = privateTmp(cache.path()) + QStringLiteral("/tempPhotosOutput");
    const QStringList runs = QDir(outputs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(runs.size(), 1);
    const QDir run(outputs + QLatin1Char('/') + runs.first());
    // Private: only this user may enter the folders or read the photos.
    for (const QString &path : {privateTmp(cache.path()), outputs, run.path()})
        EXPECT_EQ(modeOf(path), 0700u) << path.toStdString();
    // No bits for group or others. A missing file fails here too, because modeOf then gives
    // 0xFFFF, whose low bits are set.
    EXPECT_EQ(modeOf(run.filePath(QStringLiteral("compressed1.jpg"))) & 077, 0u);
    EXPECT_FALSE(run.exists(QStringLiteral("compressed0.jpg")));
    ASSERT_TRUE(run.exists(QStringLiteral("compressed1.jpg")));

    // The window hands the engine its single-precision slider values widened to double.
    const QString windowOut = dir.filePath(QStringLiteral("window.jpg"));
    // Quality was not given to the program, so 0.8f here also checks its default. Widening
    // matters: double(0.8f) is about 0.800000012, not 0.8, and the engine has to be given the same
    // numbers by both callers.
    CompressionManager::compressNow(photo, windowOut, double(0.8f), double(CompressionModel::resizeFactor(0.7f)));
    // Byte for byte, so a difference in quality or size between the command and the window shows
    // up here.
    EXPECT_EQ(read(run.filePath(QStringLiteral("compressed1.jpg"))), read(windowOut));
}

TEST_F(CompressProgramTest, ExitStatusSaysUsageErrorOrNoFolder)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(64, 64)));
    // Status 2 stands for a mistake in the arguments, including none at all; status 1 for a run
    // that could not get its folder; asking for help is a success.
    EXPECT_EQ(run({QStringLiteral("--quality"), QStringLiteral("150%"), photo}).status, 2);
    EXPECT_EQ(run({}).status, 2);
    // No folder can be created below a plain file, whatever the user's rights, so this blocks
    // first the output folder and then, used as the cache, the private one.
    const QString blocker = file(QStringLiteral("blocker"), QByteArray("a file where a folder should go"));
    EXPECT_EQ(run({QStringLiteral("--output"), blocker + QStringLiteral("/sub"), photo}).status, 1);
    EXPECT_EQ(run({photo}, blocker).status, 1);
    EXPECT_EQ(run({QStringLiteral("--help")}).status, 0);
}

// Photos compressed side by side are reported, and placed under their names, in the order
// given whatever finishes first (a large photo before small ones, a failure between them), and
// every file holds the same bytes as with one photo at a time.
TEST_F(CompressProgramTest, OutputOrderNamesBytesAndStatusAreTheSameWhateverTheJobs)
{
    // The four inputs called "same" come from different folders and compete for the name same.jpg.
    // If names were given out as photos finish, the suffixes would change places between runs.
    const QStringList inputs{
        file(QStringLiteral("in/large.jpg"), TestImages::jpeg(TestImages::ramp(2400, 1800))),
        file(QStringLiteral("in/a/same.jpg"), TestImages::jpeg(TestImages::ramp(200, 150))),
        file(QStringLiteral("in/broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 cut short")),
        file(QStringLiteral("in/b/same.png"), TestImages::png(TestImages::quadrants(300, 200))),
        file(QStringLiteral("in/c/same.jpg"), TestImages::jpeg(TestImages::ramp(180, 120))),
        file(QStringLiteral("in/d/same.jpg"), TestImages::jpeg(TestImages::ramp(640, 480))),
    };
    QByteArray firstOut;
    // One job comes first because its results are the reference with which the run of four jobs is
    // compared.
    for (const char *jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        const QString outDir = dir.filePath(QStringLiteral("out%1").arg(QLatin1String(jobs)));
        const Run r = run(QStringList{QStringLiteral("--jobs"), QString::fromLatin1(jobs), QStringLiteral("--json"),
                                      QStringLiteral("--output"), outDir} + inputs);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        // A line for each input, the broken one included, and one for the totals.
        ASSERT_EQ(lines.size(), inputs.size() + 1);
        for (int i = 0; i < inputs.size(); ++i)
            EXPECT_EQ(QJsonDocument::fromJson(lines[i]).object().value(QStringLiteral("input")).toString(), inputs[i]);
        // The two runs write to out1 and out4, and these paths appear in the JSON. Replacing them
        // with the same word leaves only real differences.
        const QByteArray out = QByteArray(r.out).replace(outDir.toUtf8(), "OUT");
        if (firstOut.isEmpty()) {
            firstOut = out;
            continue;
        }
        EXPECT_EQ(out, firstOut);
        const QDir one(dir.filePath(QStringLiteral("out1")));
        // Sorted by name, so that the two listings can be compared whatever order the file system
        // returns.
        const QStringList names = one.entryList(QDir::Files, QDir::Name);
        // The lines name each input's file, so the same names went to the same inputs.
        EXPECT_GE(names.size(), 4);
        EXPECT_EQ(QDir(outDir).entryList(QDir::Files, QDir::Name), names);
        for (const QString &name : names)
            EXPECT_EQ(read(QDir(outDir).filePath(name)), read(one.filePath(name))) << name.toStdString();
    }
    // A usage error still gives status 2 when several jobs are asked for.
    EXPECT_EQ(run(QStringList{QStringLiteral("--jobs"), QStringLiteral("4"), QStringLiteral("--quality"),
                              QStringLiteral("150%")} + inputs).status, 2);
}

// Ctrl-C during a run of photos side by side: no further photo starts, the ones in flight end
// and are reported in order, every file left is whole, and the status says it was interrupted.
TEST_F(CompressProgramTest, InterruptedRunReportsThePhotosInFlightAndLeavesOnlyWholeFiles)
{
    // Forty large copies of one picture give two jobs enough work for the signal to arrive while
    // photos are still waiting.
    const QByteArray photo = TestImages::jpeg(TestImages::ramp(2400, 1800));
    QStringList inputs;
    for (int i = 0; i < 40; ++i)
        inputs.append(file(QStringLiteral("in/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), photo));
    const QString outDir = dir.filePath(QStringLiteral("out"));
    // The process is started here rather than with run(), which returns only after the program has
    // ended and so leaves no moment to send a signal.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome());
    env.insert(QStringLiteral("TMPDIR"), privateTmp(cacheHome()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELORIN_BINARY),
            QStringList{QStringLiteral("compress"), QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--json"),
                        QStringLiteral("--output"), outDir} + inputs);
    ASSERT_TRUE(p.waitForStarted());
    // Waits for the first output, so that the signal reaches a program already at work and at
    // least one photo is reported.
    ASSERT_TRUE(p.waitForReadyRead(60000));
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(60000));
    // 128 plus 2, the number of SIGINT: the status shells give for a program ended by Ctrl-C.
    EXPECT_EQ(p.exitCode(), 130);

    // Nothing has been read up to now, so this returns the complete output, including what arrived
    // before the signal. There must be at least one photo and the summary.
    QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    ASSERT_GE(lines.size(), 2);
    lines.removeLast();   // the summary
    // Fewer lines than inputs shows that the run really stopped early and did not merely finish
    // with another status.
    EXPECT_LT(lines.size(), inputs.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject line = QJsonDocument::fromJson(lines[i]).object();
        // Line i has to be input i, so the photos reported are the first ones given, with no gap,
        // although two were compressed at a time.
        EXPECT_EQ(line.value(QStringLiteral("input")).toString(), inputs[i]);
        EXPECT_TRUE(line.value(QStringLiteral("compressed")).toBool());
    }
    const QStringList written = QDir(outDir).entryList(QDir::Files);
    // As many files as photo lines: none was written without being reported, and none reported
    // without being written.
    EXPECT_EQ(written.size(), lines.size());
    for (const QString &name : written) {
        // Decoding the picture, rather than checking that the file exists, finds one that was cut
        // off halfway.
        QImageReader reader(QDir(outDir).filePath(name));
        EXPECT_FALSE(reader.read().isNull()) << name.toStdString();
    }
    // Looks through the private folder at every depth: an interrupted run may leave no
    // half-written file there either.
    QDirIterator left(privateTmp(cacheHome()), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
}

TEST_F(CompressProgramTest, OutputFolderGetsNothingForAPhotoThatDoesNotGetSmaller)
{
    // A flat picture as a PNG of a few hundred bytes: no JPEG of it is smaller.
    QImage flat(64, 48, QImage::Format_RGB32);
    // One colour throughout, which PNG stores in very little space.
    flat.fill(QColor(90, 140, 200));
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before the image is saved into it; both steps are
    // asserted because an empty PNG would be refused for another reason than its size.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && flat.save(&buffer, "PNG"));
    const QString tiny = file(QStringLiteral("in/flat.png"), png);
    const QString photo = file(QStringLiteral("in/photo.jpg"), TestImages::jpeg(TestImages::ramp(640, 480)));
    const Run r = run({QStringLiteral("--json"), QStringLiteral("--output"), dir.filePath(QStringLiteral("o")), tiny, photo});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject kept = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_FALSE(kept.value(QStringLiteral("compressed")).toBool());
    // The reason tells this apart from a file that is no image: the picture was read, but its copy
    // was not smaller than the original.
    EXPECT_EQ(kept.value(QStringLiteral("reason")).toString(), QStringLiteral("notSmaller"));
    EXPECT_TRUE(kept.value(QStringLiteral("output")).isNull());
    // The second photo does get a copy, so the folder's contents show that only the flat picture
    // was left out.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("o"))).entryList(QDir::Files), QStringList{QStringLiteral("photo.jpg")});
    // Nothing is left behind in the private folder either.
    EXPECT_TRUE(QDir(privateTmp(cacheHome()) + QStringLiteral("/tempPhotosOutput")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(CompressProgramTest, ALinkPlantedAtAnOutputNameIsReplacedNeverWrittenThrough)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(640, 480)));
    const QString victim = file(QStringLiteral("victim.txt"), QByteArray("the user's own file"));
    const QString output = dir.filePath(QStringLiteral("run/compressed0.jpg"));
    QDir().mkpath(dir.filePath(QStringLiteral("run")));
    // The output name already exists as a link to the user's file. Opening it for writing in the
    // usual way would follow the link and overwrite that file.
    ASSERT_TRUE(QFile::link(victim, output));
    // Calls the engine directly, because the link has to be planted at an output path known in
    // advance.
    const CompressionReport report = CompressionManager::compressNow(photo, output, 0.5, 1.0);
    EXPECT_TRUE(report.compressed);
    EXPECT_EQ(read(victim), QByteArray("the user's own file"));
    // The link itself must be gone and a regular file in its place. The size is compared after
    // this, since the size of a link would be that of its target.
    EXPECT_FALSE(QFileInfo(output).isSymLink());
    EXPECT_EQ(QFileInfo(output).size(), report.compressedBytes);
    // Hidden files are listed too, so a temporary file left beside the output would be noticed.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("run"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("compressed0.jpg")});
}

// Someone else on the machine prepares the temporary folder before the user's first run.
TEST_F(CompressProgramTest, TemporaryFolderThatIsALinkOrOpenToOthersIsRefused)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(640, 480)));
    enum class Plant { TmpIsLink, OutputsIsLink, TmpOfAnotherUser, TmpOpenToAll, OutputsReadableByOthers };
    for (Plant plant : {Plant::TmpIsLink, Plant::OutputsIsLink, Plant::TmpOfAnotherUser, Plant::TmpOpenToAll,
                        Plant::OutputsReadableByOthers}) {
        SCOPED_TRACE(int(plant));
        QTemporaryDir cache;
        const QString tmp = privateTmp(cache.path());
        const QString outputs = tmp + QStringLiteral("/tempPhotosOutput");
        // The folder the planted links lead to. It has to stay empty, which shows that nothing was
        // written through them.
        const QString theirs = cache.filePath(QStringLiteral("theirs"));
        ASSERT_TRUE(QDir().mkpath(theirs));
        // Only the parent is made here, as each case creates the temporary folder in its own way.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(tmp).path()));
        switch (plant) {
        case Plant::TmpIsLink:
            ASSERT_TRUE(QFile::link(theirs, tmp));
            break;
        case Plant::OutputsIsLink:
            // The temporary folder is private and belongs to this user, so the link one level down
            // is the only thing to object to.
            ASSERT_EQ(::mkdir(QFile::encodeName(tmp).constData(), 0700), 0);
            ASSERT_TRUE(QFile::link(theirs, outputs));
            break;
        case Plant::TmpOfAnotherUser:
            ASSERT_EQ(::mkdir(QFile::encodeName(tmp).constData(), 0700), 0);
            // Gives the folder to a user other than the one running the tests: 65534, or 65533
            // when that is the user's own number. Only a privileged process may do this. Such a
            // process could still write there despite mode 0700, so the program has to look at the
            // owner and cannot rely on a failed write.
            ASSERT_EQ(::chown(QFile::encodeName(tmp).constData(), ::geteuid() == 65534 ? 65533 : 65534, 65534), 0)
                << "needs the right to hand a folder to another user";
            break;
        case Plant::TmpOpenToAll:
            ASSERT_EQ(::mkdir(QFile::encodeName(tmp).constData(), 0700), 0);
            // A separate chmod, because the mode passed to mkdir is reduced by the umask: 0777
            // under 022 would give only 0755.
            ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 0777), 0);
            break;
        case Plant::OutputsReadableByOthers:
            ASSERT_EQ(::mkdir(QFile::encodeName(tmp).constData(), 0700), 0);
            ASSERT_EQ(::mkdir(QFile::encodeName(outputs).constData(), 0700), 0);
            // Others may read but not write here, and that alone has to be enough for a refusal,
            // since the photos are private.
            ASSERT_EQ(::chmod(QFile::encodeName(outputs).constData(), 0755), 0);
            break;
        }
        const Run r = run({photo}, cache.path());
        EXPECT_EQ(r.status, 1) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        // In the two link cases a write would end up in the folder checked above. In the others
        // the outputs folder is examined itself, if it exists at all: the run may stop before
        // creating it.
        if (plant != Plant::TmpIsLink && plant != Plant::OutputsIsLink && QFileInfo::exists(outputs))
            EXPECT_TRUE(QDir(outputs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST_F(CompressProgramTest, RunFoldersUnusedForADayAreRemovedButNeverOneInUse)
{
    const QString photo = file(QStringLiteral("p.jpg"), TestImages::jpeg(TestImages::ramp(320, 240)));
    const QString outputs = privateTmp(cacheHome()) + QStringLiteral("/tempPhotosOutput");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(privateTmp(cacheHome())).path()));
    // Both folders are made with mode 0700, since the program refuses looser ones and would then
    // end before clearing anything.
    ASSERT_EQ(::mkdir(QFile::encodeName(privateTmp(cacheHome())).constData(), 0700), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(outputs).constData(), 0700), 0);
    const QString stale = QStringLiteral("11111111-1111-1111-1111-111111111111");
    const QString inUse = QStringLiteral("22222222-2222-2222-2222-222222222222");
    const QString recent = QStringLiteral("33333333-3333-3333-3333-333333333333");
    const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
    // The three folders have the same contents and differ only in what decides their fate: stale
    // is old and unheld, inUse is old but locked below, recent is new.
    for (const QString &name : {stale, inUse, recent}) {
        const QString folder = outputs + QLatin1Char('/') + name;
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
        file(QStringLiteral("x"), QByteArray("jpeg"));
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("x")), folder + QStringLiteral("/compressed0.jpg")));
        QFile::remove(dir.filePath(QStringLiteral("x")));
        // The time is set last, because copying a file into the folder updates its modification
        // time and would make it look new again.
        if (name != recent) {
            // The access time and the modification time, each in seconds and microseconds.
            const struct timeval old[2] = {{twoDaysAgo.toSecsSinceEpoch(), 0}, {twoDaysAgo.toSecsSinceEpoch(), 0}};
            ASSERT_EQ(::utimes(QFile::encodeName(folder).constData(), old), 0);
        }
    }
    // A window still showing that run holds it as every run's owner does.
    const int holder = ::open(QFile::encodeName(outputs + QLatin1Char('/') + inUse).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    // A shared lock lets other holders share the folder but keeps anyone from taking an exclusive
    // one. It belongs to the open descriptor, so it lasts until holder is closed, which must not
    // happen before the program has ended.
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);

    const Run r = run({photo});
    ::close(holder);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList left = QDir(outputs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(left.contains(stale));
    EXPECT_TRUE(left.contains(inUse));
    // The photo inside is checked as well, since a folder that was emptied but not removed would
    // pass the check above.
    EXPECT_TRUE(QFile::exists(outputs + QLatin1Char('/') + inUse + QStringLiteral("/compressed0.jpg")));
    EXPECT_TRUE(left.contains(recent));
    // The two folders that were kept and the one this run created.
    EXPECT_EQ(left.size(), 3);   // and the new run's own
}

} // namespace
