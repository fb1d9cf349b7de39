/*
 * Runs the screenshot command inside the test process through ScreenshotCommand::run and judges it
 * by its return status and by the PNG on disk. One test walks Screenshot::screens() and renders
 * each entry in light and dark into a temporary folder; the other passes argument lists that must
 * be refused, then a destination that cannot be written. Status 0 goes with a finished image, 2
 * with a mistake in the arguments and 1 with a failed write, and after either failure the output
 * path must not exist.
 */
#include "app/screenshot/ScreenshotCommand.h"
#include "app/screenshot/ScreenshotScreens.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every listed screen loads its real QML and draws something in both appearances.
TEST(ScreenshotCommandTest, EveryScreenRendersInBothAppearances)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &screen : Screenshot::screens()) {
        for (const char *appearance : {"light", "dark"}) {
            const QString out = dir.filePath(QString::fromLatin1(screen.name) + QLatin1Char('-') + QLatin1String(appearance) + QStringLiteral(".png"));
            const int status = ScreenshotCommand::run({QStringLiteral("--screen"), QString::fromLatin1(screen.name),
                                                     QStringLiteral("--appearance"), QString::fromLatin1(appearance),
                                                     QStringLiteral("--size"), QStringLiteral("400x600"),
                                                     QStringLiteral("--settle"), QStringLiteral("100"),
                                                     // Screens driven by a clock show their pieces by then.
                                                     QStringLiteral("--time"), QStringLiteral("2"),
                                                     QStringLiteral("--out"), out});
            ASSERT_EQ(status, 0) << screen.name << ' ' << appearance;
            const QImage image(out);
            ASSERT_EQ(image.size(), QSize(400, 600)) << screen.name;
            // Sampling every seventh pixel reads 58 columns by 86 rows of the 400x600 image,
            // enough to tell a drawn screen from a flat fill.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 7)
                for (int x = 0; x < image.width(); x += 7)
                    colours.insert(image.pixel(x, y));
            // Three distinct colours is the least that passes, so a background with one other
            // colour still counts as blank.
            EXPECT_GT(colours.size(), 2) << screen.name << " looks blank";
        }
    }
}

TEST(ScreenshotCommandTest, BadArgumentsWriteNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.png"));
    // Each list breaks one rule: an unknown screen, a size without a height, an unknown
    // appearance, and no --out at all.
    const QStringList cases[] = {
        {QStringLiteral("--screen"), QStringLiteral("nope"), QStringLiteral("--out"), out},
        {QStringLiteral("--screen"), QStringLiteral("home"), QStringLiteral("--size"), QStringLiteral("12x"), QStringLiteral("--out"), out},
        {QStringLiteral("--screen"), QStringLiteral("home"), QStringLiteral("--appearance"), QStringLiteral("sepia"), QStringLiteral("--out"), out},
        {QStringLiteral("--screen"), QStringLiteral("home")},
    };
    for (const auto &args : cases) {
        EXPECT_EQ(ScreenshotCommand::run(args), 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    // An unwritable destination fails without leaving anything behind.
    const QString blocked = dir.filePath(QStringLiteral("missing/x.png"));
    // The arguments are valid here and only the folder "missing" does not exist, hence 1 and not
    // 2.
    EXPECT_EQ(ScreenshotCommand::run({QStringLiteral("--screen"), QStringLiteral("home"), QStringLiteral("--settle"),
                                    QStringLiteral("0"), QStringLiteral("--out"), blocked}), 1);
    EXPECT_FALSE(QFile::exists(blocked));
}

} // namespace
