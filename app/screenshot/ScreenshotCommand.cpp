/*
 * Turns the command line into one PNG of one screen. The arguments are checked first, and a help
 * request or a bad value ends the command before any window exists. Then the appearance is set and
 * the screen's fixture makes its data, both before the QML frame is loaded, since the frame
 * receives the data as initial properties. A timer lets the screen settle, grabs the window and
 * ends the event loop. The exit status is 0 for success or help, 1 for a failed rendering and 2
 * for wrong arguments.
 */
#include "app/screenshot/ScreenshotCommand.h"
#include "app/screenshot/ScreenshotScreens.h"

#include "platform/services/Appearance.h"
#include "platform/services/GuiEnvironment.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

// The defaults for size, settleMs and time are repeated as option defaults in parse, which
// overwrites these fields each time. A new default for the command has to be set there as well.
struct Options {
    const Screenshot::Screen *screen = nullptr;
    std::optional<bool> dark;
    QSize size{430, 932};
    QString out;
    int settleMs = 800;
    double time = 0;
};

// Used by both the help text and the error for an unknown screen, so a new table row shows up in
// both.
QString screenNames()
{
    QStringList names;
    for (const auto &s : Screenshot::screens())
        names << QString::fromLatin1(s.name);
    return names.join(QStringLiteral(", "));
}

// Takes exactly two whole numbers around a lowercase x. "1024x1366" passes; "430", "430x932x2" and
// "x932" fail on the count or the number, and "430x99" on the range.
std::optional<QSize> parseSize(const QString &text)
{
    const auto parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    bool okW = false, okH = false;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 100 || h < 100 || w > 8192 || h > 8192)
        return std::nullopt;
    return QSize(w, h);
}

// Answers the options, or an exit status after printing why.
std::variant<Options, int> parse(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Render one screen offscreen into a PNG file."));
    parser.addHelpOption();
    QCommandLineOption screen(QStringLiteral("screen"), QStringLiteral("Screen to render: %1.").arg(screenNames()), QStringLiteral("NAME"));
    QCommandLineOption appearance(QStringLiteral("appearance"), QStringLiteral("light or dark (default: light)."), QStringLiteral("MODE"), QStringLiteral("light"));
    QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size in points (default 430x932; a tablet is 1024x1366)."), QStringLiteral("WxH"), QStringLiteral("430x932"));
    QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file to write."), QStringLiteral("FILE"));
    QCommandLineOption settle(QStringLiteral("settle"), QStringLiteral("Milliseconds to let animations finish (default 800)."), QStringLiteral("MS"), QStringLiteral("800"));
    QCommandLineOption time(QStringLiteral("time"), QStringLiteral("Seconds on the clock of a screen driven by time (default 0)."), QStringLiteral("SECONDS"), QStringLiteral("0"));
    parser.addOptions({screen, appearance, size, out, settle, time});

    // The parser takes the first entry for the program's name and skips it, so without this one
    // the first real option would be lost.
    QStringList argv{QStringLiteral("pelorin screenshot")};
    argv << args;
    QTextStream err(stderr);
    // parse reports an error through its result, where process would print and end the program
    // itself. In return, help has to be handled here.
    if (!parser.parse(argv)) {
        err << "pelorin screenshot: " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        // Replaces the first line up to its line break, because Qt's usage line names the
        // executable and not this subcommand.
        help.replace(0, help.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: pelorin screenshot [options]"));
        QTextStream(stdout) << help;
        return 0;
    }
    Options o;
    // A missing --screen gives an empty name, which matches no row, so it ends in the same message
    // as an unknown one.
    o.screen = Screenshot::find(parser.value(screen));
    if (!o.screen) {
        err << "pelorin screenshot: --screen must be one of: " << screenNames() << '\n';
        return 2;
    }
    o.dark = Appearance::parse(parser.value(appearance));
    if (!o.dark) {
        err << "pelorin screenshot: --appearance must be light or dark\n";
        return 2;
    }
    const auto parsedSize = parseSize(parser.value(size));
    if (!parsedSize) {
        err << "pelorin screenshot: --size must be WxH, each between 100 and 8192\n";
        return 2;
    }
    o.size = *parsedSize;
    o.out = parser.value(out);
    if (o.out.isEmpty()) {
        err << "pelorin screenshot: --out FILE.png is required\n";
        return 2;
    }
    bool ok = false;
    o.settleMs = parser.value(settle).toInt(&ok);
    if (!ok || o.settleMs < 0 || o.settleMs > 60000) {
        err << "pelorin screenshot: --settle must be 0 to 60000 milliseconds\n";
        return 2;
    }
    o.time = parser.value(time).toDouble(&ok);
    if (!ok || o.time < 0 || o.time > 3600) {
        err << "pelorin screenshot: --time must be 0 to 3600 seconds\n";
        return 2;
    }
    return o;
}

bool writePng(const QImage &image, const QString &path)
{
    // Written beside the target and renamed into place, so a failure leaves no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The format is fixed, whatever the extension of the path. Returning before commit makes
    // QSaveFile discard what it wrote and leave an existing target untouched.
    if (!image.save(&file, "PNG"))
        return false;
    return file.commit();
}

} // namespace

int ScreenshotCommand::run(const QStringList &args)
{
    const auto parsed = parse(args);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Options options = std::get<Options>(parsed);

    GuiEnvironment::prepare();
    Appearance::shared()->setOverride(options.dark);

    // Declared before the engine and so destroyed after it: the QML objects are gone before the
    // fixture data they use.
    auto owner = std::make_unique<QObject>();
    const QVariantMap screenProperties = options.screen->fixture ? options.screen->fixture({owner.get(), options.time}) : QVariantMap();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({
        {QStringLiteral("screenUrl"), QUrl(QString::fromLatin1(options.screen->qmlUrl))},
        {QStringLiteral("inNavigation"), options.screen->inNavigation},
        {QStringLiteral("screenProperties"), screenProperties},
        {QStringLiteral("width"), options.size.width()},
        {QStringLiteral("height"), options.size.height()},
    });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Pelorin/app/screenshot/ScreenshotFrame.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QTextStream err(stderr);
    if (!window) {
        err << "pelorin screenshot: the screenshot window could not be created\n";
        return 1;
    }
    // The minimum size of the application window must not stretch a small requested size.
    window->setMinimumSize(QSize(1, 1));
    window->resize(options.size);

    int status = 0;
    // The lambda refers to locals of run, which is sound because run stays in exec until the
    // lambda calls exit.
    QTimer::singleShot(options.settleMs, window, [&] {
        // The screen has to be ready by the time the timer fires; nothing waits longer. A slow
        // screen therefore needs a larger --settle, or it is reported as not loaded.
        if (window->property("failed").toBool() || !window->property("ready").toBool()) {
            err << "pelorin screenshot: the screen '" << options.screen->name << "' did not load\n";
            status = 1;
        } else {
            const QImage image = window->grabWindow();
            if (image.isNull()) {
                err << "pelorin screenshot: nothing was rendered\n";
                status = 1;
            } else if (!writePng(image, options.out)) {
                err << "pelorin screenshot: cannot write " << options.out << '\n';
                status = 1;
            }
        }
        QCoreApplication::exit(status);
    });
    QCoreApplication::exec();
    return status;
}
