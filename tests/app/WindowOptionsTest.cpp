/*
 * Checks WindowOptions::parse, which returns a variant holding either a LibraryConfiguration or a
 * QString with the error text. The tests feed it argument lists in both spellings, "--name value"
 * and "--name=value", and look at which alternative comes back before reading it. Folders named on
 * the command line must exist, so the tables use a real temporary folder for the good cases and a
 * path that is never created for the bad ones.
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
    const QString file = dir.filePath(QStringLiteral("not-a-folder"));

    // The same table serves good and bad input: a row with an empty root expects the error
    // alternative, and its cloud column is then not looked at.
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
        const auto *configuration = std::get_if<LibraryConfiguration>(&parsed);
        if (c.root.isEmpty()) {
            EXPECT_FALSE(configuration) << c.arguments.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        // The streamed std::get<QString> runs only when the assertion fails. On success the
        // variant holds a configuration, and reading the string from it would throw.
        ASSERT_TRUE(configuration) << std::get<QString>(parsed).toStdString();
        EXPECT_EQ(configuration->rootPath, c.root);
        EXPECT_EQ(configuration->cloudPath, c.cloud);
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
        {{QStringLiteral("photos")}, QStringLiteral("unknown option 'photos'")},
    };
    for (const auto &c : cases) {
        const auto parsed = WindowOptions::parse(c.arguments);
        // This has to stop the test on failure, because the std::get below throws when parsing
        // unexpectedly succeeded.
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(std::get<QString>(parsed), c.error);
    }
}

TEST(WindowOptions, WithoutOptionsTheLibraryIsTheDefaultFolder)
{
    const auto parsed = WindowOptions::parse({});
    ASSERT_TRUE(std::holds_alternative<LibraryConfiguration>(parsed));
    // The default folder depends on the machine, so the test only asks that there is one; the
    // cloud folder has no default and stays empty.
    EXPECT_FALSE(std::get<LibraryConfiguration>(parsed).rootPath.isEmpty());
    EXPECT_TRUE(std::get<LibraryConfiguration>(parsed).cloudPath.isEmpty());
}

} // namespace
