/*
 * Runs WindowOptions::parse on argument lists and checks what comes back: a std::variant holding
 * either the parsed options or the text of an error. Tests therefore settle which alternative is
 * held before they read the folders, the photo files or the message. Where a real folder or a path
 * that names nothing is needed, a QTemporaryDir supplies it and removes it when the test ends.
 */
#include "app/WindowOptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WindowOptions, ReadsTheLibraryAndCloudFolders)
{
    QTemporaryDir dir;
    const QString photos = dir.path();
    const QString cloud = QDir::tempPath();
    // Nothing is ever created at this path, so it stands for a folder option whose value does not
    // exist on disk.
    const QString file = dir.filePath(QStringLiteral("not-a-folder"));

    const struct {
        QStringList arguments;
        QString root;    // empty: an error is expected
        QString cloud;
    } cases[] = {
        {{QStringLiteral("--library"), photos}, photos, {}},
        {{QStringLiteral("--library=") + photos, QStringLiteral("--cloud"), cloud}, photos, cloud},
        {{QStringLiteral("--cloud=") + cloud, QStringLiteral("--library"), photos}, photos, cloud},
        {{QStringLiteral("--library")}, {}, {}},
        {{QStringLiteral("--library=")}, {}, {}},
        {{QStringLiteral("--library"), file}, {}, {}},
        {{QStringLiteral("--cloud"), file}, {}, {}},
        {{QStringLiteral("--album"), QStringLiteral("Trip")}, {}, {}},
    };
    for (const auto &c : cases) {
        const auto parsed = WindowOptions::parse(c.arguments);
        const auto *configuration = std::get_if<WindowOptions::Options>(&parsed);
        // An empty root marks a row that must fail: get_if then gives null, and the row ends here
        // because there are no folders to compare.
        if (c.root.isEmpty()) {
            EXPECT_FALSE(configuration) << c.arguments.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        // The streamed text is evaluated only when the assertion fails, which is when the variant
        // holds the error; on success std::get<QString> would throw.
        ASSERT_TRUE(configuration) << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(configuration->library.rootPath, c.root);
        EXPECT_EQ(configuration->library.cloudPath, c.cloud);
    }
}

TEST(WindowOptions, MistakesSayWhichOptionAndWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not-a-folder"));
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{QStringLiteral("--library")}, QStringLiteral("--library needs a folder")},
        {{QStringLiteral("--cloud=")}, QStringLiteral("--cloud needs a folder")},
        {{QStringLiteral("--library"), file}, QStringLiteral("--library: '%1' is not a folder").arg(file)},
        {{QStringLiteral("--album=Trip")}, QStringLiteral("unknown option '--album'")},
    };
    // Holding the error is asserted first because std::get throws on the wrong alternative, which
    // would hide the rest of the table.
    for (const auto &c : cases) {
        const auto parsed = WindowOptions::parse(c.arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(std::get<QString>(parsed), c.error);
    }
}

// Photo files in the order given, as the file manager passes them (paths) or as a URL; a name
// that is no file yet still becomes one, which the compression screen shows unchanged.
TEST(WindowOptions, EveryOtherArgumentIsAPhotoFile)
{
    QTemporaryDir dir;
    const QString photos = dir.path();
    // The files stand on both sides of the folder option, which must take only its own value. The
    // bare name is resolved against the current folder, and the URL's %20 becomes a space.
    const auto parsed = WindowOptions::parse({QStringLiteral("b.heic"), QStringLiteral("--library"), photos,
                                              dir.filePath(QStringLiteral("a.jpg")),
                                              QStringLiteral("file:///tmp/c%20d.png")});
    const auto *options = std::get_if<WindowOptions::Options>(&parsed);
    ASSERT_TRUE(options) << std::get<QString>(parsed).toStdString();
    EXPECT_EQ(options->library.rootPath, photos);
    const QList<QUrl> expected{QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("b.heic"))),
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.jpg"))),
                               QUrl::fromLocalFile(QStringLiteral("/tmp/c d.png"))};
    EXPECT_EQ(options->files, expected);
    EXPECT_TRUE(options->namesFolders);

    // A file alone must leave namesFolders false, although the options are otherwise valid.
    const auto filesOnly = WindowOptions::parse({QStringLiteral("a.jpg")});
    ASSERT_TRUE(std::holds_alternative<WindowOptions::Options>(filesOnly));
    EXPECT_FALSE(std::get<WindowOptions::Options>(filesOnly).namesFolders);
}

TEST(WindowOptions, WithoutOptionsTheLibraryIsTheDefaultFolder)
{
    // An empty argument list is no error: the library root gets a default, while the cloud folder
    // stays empty.
    const auto parsed = WindowOptions::parse({});
    ASSERT_TRUE(std::holds_alternative<WindowOptions::Options>(parsed));
    EXPECT_FALSE(std::get<WindowOptions::Options>(parsed).library.rootPath.isEmpty());
    EXPECT_TRUE(std::get<WindowOptions::Options>(parsed).library.cloudPath.isEmpty());
}

} // namespace
