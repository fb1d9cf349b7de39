/*
 * Runs the built program's "library" command as a separate process and checks its exit code, its
 * output and its questions. pelorin() starts it with settings and cache directed into the test's
 * folder, feeds it the given input and parses each output line as JSON. Runs within one test share
 * that folder, so an answer given in one is remembered by the next. Results are expected on
 * standard output, questions and errors on standard error.
 */
#include "support/LibraryFixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

class LibraryCommandTest : public LibraryFixture
{
protected:
    struct Run
    {
        // Stays -1 until the process has been waited for, so it cannot be taken for success.
        int exitCode = -1;
        // One entry per non-empty output line. A line that is not a JSON object becomes an empty
        // one, so these count only for runs with --json.
        QList<QJsonObject> objects;
        QString out;
        QString err;
    };

    // Takes the arguments that follow "library"; the input is what the user would type.
    Run pelorin(QStringList arguments, const QByteArray &input = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Keeps the remembered answers and caches out of the real user's folders, and keeps them
        // between two runs of the same test.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.path() + QStringLiteral("/cache"));
        process.setProcessEnvironment(environment);
        arguments.prepend(QStringLiteral("library"));
        process.start(QStringLiteral(PELORIN_BINARY), arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        // Ends the program's input, so a question nobody answers meets end of file instead of
        // waiting for ever.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        Run run;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            run.objects.append(QJsonDocument::fromJson(line.toUtf8()).object());
        return run;
    }
};

TEST_F(LibraryCommandTest, ListsPhotosAndAlbumsAsJsonLines)
{
    // The three dates fix the expected order, newest first: late.jpg of 2022, far.jpg of 2021,
    // cover.jpg of 2020.
    writeImage(root() + QStringLiteral("/Trip/cover.jpg"), QSize(30, 20), QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
    writeImage(root() + QStringLiteral("/Trip/late.jpg"), QSize(20, 30), QDateTime(QDate(2022, 1, 1), QTime(0, 0), Qt::UTC));
    writeImage(cloud() + QStringLiteral("/Trip/far.jpg"), QSize(10, 10), QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));

    const Run photos = pelorin({QStringLiteral("--library"), root(), QStringLiteral("--cloud"), cloud(), QStringLiteral("--json"), QStringLiteral("--yes")});
    ASSERT_EQ(photos.exitCode, 0) << photos.err.toStdString();
    ASSERT_EQ(photos.objects.size(), 3);
    const QJsonObject late = photos.objects[0];
    // Only the end is compared, because the part before the colon depends on the library.
    EXPECT_TRUE(late[QStringLiteral("identifier")].toString().endsWith(QStringLiteral(":Trip/late.jpg")));
    EXPECT_EQ(late[QStringLiteral("path")].toString(), root() + QStringLiteral("/Trip/late.jpg"));
    EXPECT_EQ(late[QStringLiteral("creationDate")].toString(), QStringLiteral("2022-01-01T00:00:00Z"));
    EXPECT_EQ(late[QStringLiteral("pixelWidth")].toInt(), 20);
    EXPECT_EQ(late[QStringLiteral("pixelHeight")].toInt(), 30);
    // Compared with the real file, as the size of an encoded JPEG is not known beforehand.
    EXPECT_EQ(late[QStringLiteral("bytes")].toInteger(), QFileInfo(root() + QStringLiteral("/Trip/late.jpg")).size());
    EXPECT_TRUE(late[QStringLiteral("albums")].toArray().contains(QStringLiteral("album:Trip")));
    const QJsonObject far = photos.objects[1];
    // A cloud-only photo is listed with its date and place in the order, but has no local path and
    // no bytes on disk.
    EXPECT_EQ(far[QStringLiteral("path")].toString(), QString());
    EXPECT_EQ(far[QStringLiteral("bytes")].toInteger(), 0);

    // The answer given with --yes was remembered: no question this time.
    const Run albums = pelorin({QStringLiteral("--library"), root(), QStringLiteral("--albums"), QStringLiteral("--json")});
    ASSERT_EQ(albums.exitCode, 0) << albums.err.toStdString();
    // Stays empty if no album has the title, which then fails the checks below.
    QJsonObject trip;
    for (const QJsonObject &album : albums.objects) {
        if (album[QStringLiteral("title")] == QStringLiteral("Trip"))
            trip = album;
    }
    EXPECT_EQ(trip[QStringLiteral("title")].toString(), QStringLiteral("Trip"));
    EXPECT_EQ(trip[QStringLiteral("type")].toInt(), 1);
    // This run names no cloud folder, so far.jpg is not counted and two photos remain.
    EXPECT_EQ(trip[QStringLiteral("count")].toInt(), 2);
    // cover.jpg is the album's key photo though late.jpg is newer.
    EXPECT_TRUE(trip[QStringLiteral("keyAsset")].toString().endsWith(QStringLiteral(":Trip/cover.jpg")));
}

TEST_F(LibraryCommandTest, AsksOnTheTerminalAndHandlesEmptyAndMissingFolders)
{
    const Run refused = pelorin({QStringLiteral("--library"), root()}, "n\n");
    // A refusal is reported to scripts as a failure.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Allow access to the photos in")));
    // Given no input at all: the stored refusal has to be enough, without a new question.
    const Run stillRefused = pelorin({QStringLiteral("--library"), root()});
    EXPECT_EQ(stillRefused.exitCode, 1);
    EXPECT_FALSE(stillRefused.err.contains(QStringLiteral("Allow access")));

    // The refusal above holds for the first root only, so this folder gets a question of its own.
    const QString empty = folder.path() + QStringLiteral("/Empty");
    QDir().mkpath(empty);
    const Run allowed = pelorin({QStringLiteral("--library"), empty}, "y\n");
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err.toStdString();
    // An allowed folder without photos is a success with no output, unlike a missing folder.
    EXPECT_TRUE(allowed.out.isEmpty());

    // --yes settles only the question of access; a folder that does not exist is still an error.
    const Run missing = pelorin({QStringLiteral("--library"), folder.path() + QStringLiteral("/missing"), QStringLiteral("--yes")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("does not exist or cannot be read")));
    EXPECT_TRUE(missing.out.isEmpty());
}

} // namespace
