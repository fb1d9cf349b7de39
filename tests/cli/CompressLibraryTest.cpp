// `pelorin compress --library …` run as a separate process on a library in a temporary folder.

#include "support/CompressionModelFixture.h"

#include "platform/preferences/Preferences.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

namespace {

// Runs the real executable against a small photo library made afresh for each test, then judges it
// from outside: by exit status, JSON lines on standard output, questions on standard error, and
// the files left in the library and the Trash. Tests that need no signal go through pelorin(),
// which blocks until the process ends and returns a CommandRun. The two interruption tests drive
// QProcess themselves, because they must act while the command is still working. SetUp fixes the
// starting photos, and the expected line and file counts follow from them, so a photo added there
// changes numbers throughout.
struct CommandRun
{
    // Stays -1 for a process that crashed or was killed by a signal, which no status expected in
    // these tests can match.
    int exitCode = -1;
    // JSON objects in the order they were printed; tests pick them by position. Text that is not a
    // JSON object is left out here but remains in output, which failure messages print.
    QList<QJsonObject> lines;
    QString output;
    // Questions to the user arrive here, apart from the JSON on standard output.
    QString errors;
};

// Without input no one is at the terminal: every question is answered no.
CommandRun pelorin(const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.setProgram(QString::fromUtf8(PELORIN_EXECUTABLE));
    process.setArguments(QStringList{QStringLiteral("compress")} + args);
    process.start();
    // The bytes are buffered by QProcess, so writing before the child reads them is fine.
    process.write(input);
    // Sends end of input once the buffered bytes are written. A question with no answer left then
    // meets end of file; with the channel open it could wait until the timeout below.
    process.closeWriteChannel();
    // Two minutes at most. This is EXPECT and not ASSERT because googletest's fatal assertions
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(process.waitForFinished(120000));
    CommandRun run;
    // An exit code means something only after a normal exit, so a crash is mapped to -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    // SkipEmptyParts drops the empty piece after the last line break.
    for (const QString &line : run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8());
        if (document.isObject())
            run.lines.append(document.object());
    }
    return run;
}

// The lines of standard output so far that are JSON objects.
QList<QJsonObject> jsonLines(const QByteArray &output)
{
    // Works on raw bytes from a QProcess the test drives itself. An empty piece or a line cut off
    // halfway does not parse to an object and is dropped without a failure.
    QList<QJsonObject> lines;
    for (const QByteArray &line : output.split('\n')) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            lines.append(document.object());
    }
    return lines;
}

// Path a file of this name has in the user's Trash on a freedesktop system. The child inherits
// this process's environment, so both resolve the same data folder.
QString trashed(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/")
        + name;
}

// Names directly in the folder, sorted, so they can be compared with a literal list. Files in
// subfolders such as an album are not listed.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

class CompressLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Preferences outlive a fixture. Without this, a setting stored by one test, such as
        // keeping the original date, would change the results of the next.
        TestEnvironment::clearPreferences();
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("b.jpg")));
        TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("u.png")));
        // Written outside the library root, so filesIn() on the root does not list it, yet a
        // whole-library run reports it as a fourth photo.
        TestPhotoLibrary::writeLargeJpeg(library.cloudPath() + QStringLiteral("/c.jpg"));
    }

    // Goes in front of each test's own arguments, so that the command works on the temporary
    // folders.
    QStringList libraryArgs() const
    {
        return {QStringLiteral("--library"), library.rootPath(), QStringLiteral("--cloud"), library.cloudPath()};
    }

    TestPhotoLibrary library;
};

TEST_F(CompressLibraryTest, SavesCopiesWithTheirDatesAndTrashesOnlyTheirOriginals)
{
    // A date years in the past, so a copy stamped with the time of saving cannot match it by
    // chance.
    const QDateTime taken(QDate(2018, 7, 14), QTime(16, 5, 0), Qt::UTC);
    for (const char *name : {"a.jpg", "b.jpg"}) {
        QFile file(library.pathInRoot(QString::fromLatin1(name)));
        // setFileTime works only on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(taken, QFileDevice::FileModificationTime));
    }

    // There is no input, so --yes has to answer both the access question and the deletion
    // question.
    const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--save"), QStringLiteral("--keep-date"),
                                                        QStringLiteral("--remove-originals"), QStringLiteral("--yes"),
                                                        QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // Four photo lines, the totals, the save and the removal.
    ASSERT_EQ(run.lines.size(), 7) << run.output.toStdString();
    QHash<QString, QJsonObject> byName;
    // Photos are looked up by name, since no order is assumed for a whole-library run. The text
    // after the last colon of the identifier is the path, so one ending in ":b.jpg" is stored
    // under "b.jpg".
    for (int i = 0; i < 4; ++i)
        byName.insert(run.lines[i].value(QStringLiteral("identifier")).toString().section(QLatin1Char(':'), -1), run.lines[i]);
    EXPECT_TRUE(byName.value(QStringLiteral("a.jpg")).value(QStringLiteral("compressed")).toBool());
    EXPECT_TRUE(byName.value(QStringLiteral("b.jpg")).value(QStringLiteral("compressed")).toBool());
    EXPECT_EQ(byName.value(QStringLiteral("u.png")).value(QStringLiteral("reason")).toString(), QStringLiteral("notSmaller"));
    EXPECT_EQ(byName.value(QStringLiteral("c.jpg")).value(QStringLiteral("reason")).toString(), QStringLiteral("notOnDevice"));
    EXPECT_TRUE(run.lines[4].value(QStringLiteral("summary")).toBool());
    EXPECT_EQ(run.lines[4].value(QStringLiteral("compressed")).toInt(), 2);
    // The save is reported before the removal: originals go only after their copies exist.
    EXPECT_EQ(run.lines[5].value(QStringLiteral("notice")).toString(), QStringLiteral("savedBeforeRemoval"));
    EXPECT_EQ(run.lines[5].value(QStringLiteral("copies")).toInt(), 2);
    EXPECT_EQ(run.lines[6].value(QStringLiteral("removedOriginals")).toInt(), 2);

    // Originals of the saved copies are in the Trash; the unchanged and the cloud photo stay.
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("b.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(library.pathInRoot(QStringLiteral("u.png"))));
    EXPECT_TRUE(QFileInfo::exists(library.cloudPath() + QStringLiteral("/c.jpg")));
    const QStringList remaining = filesIn(library.rootPath());
    // Five files less two: two copies join a.jpg, b.jpg and u.png, then the two originals leave.
    ASSERT_EQ(remaining.size(), 3) << remaining.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : remaining) {
        if (name == QLatin1String("u.png"))
            continue;
        // Compared in whole seconds, so a fraction lost or added by the file system does not
        // matter. u.png is passed over above because its date was never set.
        EXPECT_EQ(QFileInfo(library.pathInRoot(name)).lastModified().toSecsSinceEpoch(), taken.toSecsSinceEpoch())
            << name.toStdString();
    }
    // --keep-date held for that run only.
    EXPECT_FALSE(Preferences::shared()->contains(Preferences::keepOriginalDateKey));
}

TEST_F(CompressLibraryTest, ASecondWholeLibraryRunSavesNothingNew)
{
    const QStringList save{QStringLiteral("--save"), QStringLiteral("--remove-originals"), QStringLiteral("--yes"), QStringLiteral("--json")};
    ASSERT_EQ(pelorin(libraryArgs() + save).exitCode, 0);
    const QStringList afterFirst = filesIn(library.rootPath());
    ASSERT_EQ(afterFirst.size(), 3) << afterFirst.join(QLatin1Char(' ')).toStdString();   // two copies and u.png

    // The copies saved last time are left out with the reason; nothing is saved or removed.
    const CommandRun again = pelorin(libraryArgs() + save);
    EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
    // Two lines must carry the flag, one for each copy from the first run.
    int skipped = 0;
    for (const QJsonObject &line : again.lines) {
        if (line.value(QStringLiteral("skipped")).toBool()) {
            ++skipped;
            EXPECT_EQ(line.value(QStringLiteral("reason")).toString(), QStringLiteral("savedCopy"));
        }
    }
    EXPECT_EQ(skipped, 2) << again.output.toStdString();
    EXPECT_EQ(filesIn(library.rootPath()), afterFirst);
    // "Photo " sorts before "u.png", so the first name is a saved copy; it must not have been
    // taken for an original and removed.
    EXPECT_FALSE(QFileInfo::exists(trashed(afterFirst.first())));

    // Named, or with --include-copies, a copy is compressed like any photo.
    QString copy;
    // Ends with the last name that starts with "Photo "; u.png leaves the value as it was.
    for (const QString &name : afterFirst)
        copy = name.startsWith(QLatin1String("Photo ")) ? name : copy;
    // Neither run passes --yes or any input, so exit status 0 depends on the access granted by the
    // earlier runs of this test still holding.
    for (const QStringList &asked : {QStringList{copy}, QStringList{QStringLiteral("--include-copies")}}) {
        const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--json")} + asked);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.output.contains(QStringLiteral("\"skipped\""))) << run.output.toStdString();
    }
}

TEST_F(CompressLibraryTest, GivenPhotosRunInTheGivenOrderAndNothingIsSavedUnasked)
{
    // One photo is named relative to the library and one by its full path, in reverse alphabetical
    // order, so sorted output would fail the checks below.
    const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--yes"), QStringLiteral("--json"),
                                                        QStringLiteral("b.jpg"), library.pathInRoot(QStringLiteral("a.jpg"))});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Two photos and the totals; without --save there is no line for a save.
    ASSERT_EQ(run.lines.size(), 3) << run.output.toStdString();
    EXPECT_TRUE(run.lines[0].value(QStringLiteral("identifier")).toString().endsWith(QLatin1String(":b.jpg")));
    EXPECT_TRUE(run.lines[1].value(QStringLiteral("identifier")).toString().endsWith(QLatin1String(":a.jpg")));
    EXPECT_EQ(filesIn(library.rootPath()), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("u.png")}));
}

TEST_F(CompressLibraryTest, AnAlbumSelectsOnlyItsOwnPhotos)
{
    ASSERT_TRUE(QDir(library.rootPath()).mkpath(QStringLiteral("Trip")));
    TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("Trip/t.jpg")));
    const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--yes"), QStringLiteral("--json"),
                                                               QStringLiteral("--album"), QStringLiteral("Trip")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.lines.size(), 2) << run.output.toStdString();
    // The identifier keeps the album folder in front of the file name.
    EXPECT_TRUE(run.lines[0].value(QStringLiteral("identifier")).toString().endsWith(QLatin1String(":Trip/t.jpg")));
    EXPECT_EQ(run.lines[1].value(QStringLiteral("photos")).toInt(), 1);
}

TEST_F(CompressLibraryTest, WithoutAccessNothingIsCompressedOrSaved)
{
    // Nobody at the terminal answers the access question: no.
    const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--save"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.lines.isEmpty()) << run.output.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("Allow access to the photos in"))) << run.errors.toStdString();
    EXPECT_EQ(filesIn(library.rootPath()), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("u.png")}));
}

TEST_F(CompressLibraryTest, AnswersPipedInAtOnceReachEachQuestionInTurn)
{
    // Access first, then the deletion: the first question must not swallow the second answer.
    const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--save"), QStringLiteral("--remove-originals"),
                                                               QStringLiteral("--json")},
                                   "y\ny\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("Allow access to the photos in"))) << run.errors.toStdString();
    // Two, not four: u.png and c.jpg get no copy, so their originals are not up for removal.
    EXPECT_TRUE(run.errors.contains(QLatin1String("Move 2 original photos to the Trash?"))) << run.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("b.jpg"))));
}

TEST_F(CompressLibraryTest, MistakesEndWithoutTouchingTheLibrary)
{
    // Status 2 is expected where the options themselves are refused, status 1 where a named photo
    // or album cannot be found.
    struct Case { QStringList args; int exitCode; };
    const QList<Case> cases{
        {QStringList{QStringLiteral("--remove-originals"), QStringLiteral("--yes")}, 2},
        {QStringList{QStringLiteral("--yes"), QStringLiteral("nothing-here.jpg")}, 1},
        {QStringList{QStringLiteral("--yes"), QStringLiteral("--album"), QStringLiteral("No Such Album")}, 1},
        {QStringList{QStringLiteral("--yes"), QStringLiteral("--output"), library.folder.path()}, 2},
    };
    for (const Case &c : cases) {
        // Adds the arguments to any failure message, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CommandRun run = pelorin(libraryArgs() + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        EXPECT_EQ(filesIn(library.rootPath()), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("u.png")}));
    }
}

TEST_F(CompressLibraryTest, RunsDoNotCountTowardsTheReviewPromptAndNoKeepDateOverridesTheSetting)
{
    const QDateTime taken(QDate(2018, 7, 14), QTime(16, 5, 0), Qt::UTC);
    {
        QFile file(library.pathInRoot(QStringLiteral("a.jpg")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(taken, QFileDevice::FileModificationTime));
    }
    Preferences::shared()->setKeepOriginalDate(true);
    // Starts at 1 so that both a count (2) and a reset (0) would show.
    Preferences::shared()->setInteger(Preferences::numberOfActionsKey, 1);
    // One second early, to allow for coarse file times: a copy saved at 5.3 s but stamped 5 s
    // still passes against 4.3 s.
    const QDateTime saveStarted = QDateTime::currentDateTimeUtc().addSecs(-1);

    const CommandRun run = pelorin(libraryArgs() + QStringList{QStringLiteral("--save"), QStringLiteral("--no-keep-date"),
                                                               QStringLiteral("--yes"), QStringLiteral("--json"),
                                                               QStringLiteral("a.jpg")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(Preferences::shared()->integerValue(Preferences::numberOfActionsKey), 1);
    EXPECT_TRUE(Preferences::shared()->keepOriginalDate());   // the setting itself is untouched
    const QStringList files = filesIn(library.rootPath());
    // The three starting files and one copy; no removal was asked for.
    ASSERT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : files) {
        // a.jpg itself keeps its 2018 date, so only the copy is checked.
        if (name.startsWith(QLatin1String("Photo ")))
            EXPECT_GE(QFileInfo(library.pathInRoot(name)).lastModified(), saveStarted) << name.toStdString();
    }
}

// Ctrl-C while photos are compressed side by side: no further photo starts, the ones in flight
// are reported in order, nothing is saved and the status says it was interrupted.
TEST_F(CompressLibraryTest, InterruptedCompressionReportsThePhotosInFlightAndSavesNothing)
{
    QStringList names;
    // Enough large photos that two jobs still have work left when the signal arrives. Numbers are
    // padded to two digits, as in p07.jpg.
    for (int i = 0; i < 30; ++i) {
        names.append(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        TestPhotoLibrary::writeGradientJpeg(library.pathInRoot(names.last()), QSize(2400, 1800));
    }
    const QStringList before = filesIn(library.rootPath());
    QProcess process;
    process.start(QString::fromUtf8(PELORIN_EXECUTABLE),
                  QStringList{QStringLiteral("compress")} + libraryArgs()
                      + QStringList{QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--save"),
                                    QStringLiteral("--remove-originals"), QStringLiteral("--yes"), QStringLiteral("--json")}
                      + names);
    // Waits on standard output, the default read channel, so compression is known to be under way
    // before the signal is sent.
    ASSERT_TRUE(process.waitForReadyRead(60000));   // the first photo's line
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    // A normal exit shows that the command handled the signal and ended by itself.
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    // 128 plus 2, the number of SIGINT.
    EXPECT_EQ(process.exitCode(), 130);

    QList<QJsonObject> lines = jsonLines(process.readAllStandardOutput());
    // At least one photo, the totals and the interruption.
    ASSERT_GE(lines.size(), 3);
    // Taking the last two lines off the list leaves only photo lines for the checks that follow.
    EXPECT_EQ(lines.takeLast(), (QJsonObject{{QStringLiteral("interrupted"), QStringLiteral("SIGINT")},
                                             {QStringLiteral("skipped"), QStringLiteral("save")}}));
    const QJsonObject summary = lines.takeLast();
    EXPECT_EQ(summary.value(QStringLiteral("photos")).toInt(), lines.size());
    // Fewer than the 30 photos given: the run stopped early.
    EXPECT_LT(lines.size(), names.size());
    // The reported photos must be the first ones given, without a gap, even though two are
    // compressed at a time.
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].value(QStringLiteral("identifier")).toString().section(QLatin1Char(':'), -1), names[i]);
        EXPECT_TRUE(lines[i].value(QStringLiteral("compressed")).toBool());
    }
    EXPECT_EQ(filesIn(library.rootPath()), before);
}

// A termination request once the save has begun, and Ctrl-C after it: the save ends whole, the
// originals stay (no removal starts, nor is the deletion question answered), and the status
// says it was interrupted.
TEST_F(CompressLibraryTest, InterruptedSaveEndsWholeAndRemovesNoOriginal)
{
    QProcess process;
    // No --yes here, so that a deletion question can be asked and left open.
    process.start(QString::fromUtf8(PELORIN_EXECUTABLE),
                  QStringList{QStringLiteral("compress")} + libraryArgs()
                      + QStringList{QStringLiteral("--save"), QStringLiteral("--remove-originals"), QStringLiteral("--json")});
    // The write channel stays open until the process has ended. Closing it now would answer the
    // deletion question with end of input.
    process.write("y\n");   // access; the deletion question is left waiting
    QByteArray errors;
    // Text is gathered across reads because the message may arrive in pieces. The first wait is on
    // standard output; once the channel is switched, readAll() and later waits use standard error.
    while (!errors.contains("Saving into the library")) {
        ASSERT_TRUE(process.waitForReadyRead(60000)) << errors.toStdString();
        process.setReadChannel(QProcess::StandardError);
        errors += process.readAll();
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    process.closeWriteChannel();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    // The kernel hands over pending signals lowest number first, so either may be the one caught.
    ASSERT_TRUE(process.exitCode() == 143 || process.exitCode() == 130) << process.exitCode();
    // 143 is 128 plus 15 for SIGTERM, 130 is 128 plus 2 for SIGINT. The JSON line must name the
    // same signal as the status.
    const QString caught = process.exitCode() == 143 ? QStringLiteral("SIGTERM") : QStringLiteral("SIGINT");

    // Four photos, the totals, the save; then, had the save ended before the signal came, the
    // declined deletion question; then the interruption.
    const QList<QJsonObject> lines = jsonLines(process.readAllStandardOutput());
    ASSERT_GE(lines.size(), 7) << errors.toStdString();
    EXPECT_EQ(lines[5].value(QStringLiteral("notice")).toString(), QStringLiteral("savedBeforeRemoval"));
    EXPECT_EQ(lines[5].value(QStringLiteral("copies")).toInt(), 2);
    // Seven lines: the signal came before the removal step, which is reported as skipped.
    if (lines.size() == 7) {
        EXPECT_EQ(lines[6], (QJsonObject{{QStringLiteral("interrupted"), caught},
                                         {QStringLiteral("skipped"), QStringLiteral("removal")}}));
    } else {
        ASSERT_EQ(lines.size(), 8);
        // The default of -1 keeps a missing key from passing as a count of 0.
        EXPECT_EQ(lines[6].value(QStringLiteral("removedOriginals")).toInt(-1), 0);
        EXPECT_EQ(lines[7], (QJsonObject{{QStringLiteral("interrupted"), caught}}));
    }
    // Both originals, the unchanged photo and the two copies; nothing in the Trash.
    const QStringList files = filesIn(library.rootPath());
    EXPECT_EQ(files.size(), 5) << files.join(QLatin1Char(' ')).toStdString();
    for (const char *name : {"a.jpg", "b.jpg", "u.png"}) {
        EXPECT_TRUE(files.contains(QLatin1String(name))) << name;
        EXPECT_FALSE(QFileInfo::exists(trashed(QLatin1String(name)))) << name;
    }
}

} // namespace
