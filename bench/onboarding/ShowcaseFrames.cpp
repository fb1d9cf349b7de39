// Plays each onboarding illustration in a 1024 × 1366 window and reports the process CPU time
// per rendered frame and the frame rate, then the CPU used over a quiet period while the
// window is hidden, minimised, or the illustration inactive.
//
//   bench_onboarding_frames [--seconds S] [--quiet-seconds S] [--only NAME]
//
// CPU time includes everything the process does for a frame: the bindings of the
// illustration, painting of the items that repaint, and the renderer (named in the output).

#include "platform/services/GuiEnvironment.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <iterator>
#include <sys/resource.h>
#include <vector>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, sleeping between events, so the waiting costs no CPU of its own.
void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

struct Measure
{
    double cpu = 0;
    int frames = 0;
    double wall = 0;
    // Milliseconds between frames. An illustration that rests between its moves draws no
    // frames while it rests, so its frames per second can be low while no frame is late.
    std::vector<double> intervals;

    [[nodiscard]] double intervalAt(double fraction) const
    {
        if (intervals.empty())
            return 0;
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())))];
    }

    // While the illustration moves: intervals up to restMs. A longer gap is a rest (nothing
    // changed, so nothing was drawn); a moving frame later than lateMs missed a 60 Hz refresh.
    static constexpr double restMs = 100;
    static constexpr double lateMs = 1000.0 / 60 * 1.5;
    [[nodiscard]] double movingFps() const
    {
        double total = 0;
        int count = 0;
        for (double interval : intervals) {
            if (interval <= restMs) {
                total += interval;
                ++count;
            }
        }
        return total > 0 ? 1000 * count / total : 0;
    }
    [[nodiscard]] int lateWhileMoving() const
    {
        return int(std::count_if(intervals.begin(), intervals.end(),
                                 [](double interval) { return interval > lateMs && interval <= restMs; }));
    }
    [[nodiscard]] double movingIntervalAt(double fraction) const
    {
        std::vector<double> sorted;
        std::copy_if(intervals.begin(), intervals.end(), std::back_inserter(sorted), [](double interval) { return interval <= restMs; });
        if (sorted.empty())
            return 0;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())))];
    }
    [[nodiscard]] int moving() const
    {
        return int(std::count_if(intervals.begin(), intervals.end(), [](double interval) { return interval <= restMs; }));
    }
};

Measure measure(QQuickWindow *window, double seconds)
{
    Measure m;
    QElapsedTimer sinceFrame;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&m, &sinceFrame] {
        if (sinceFrame.isValid())
            m.intervals.push_back(double(sinceFrame.nsecsElapsed()) / 1e6);
        sinceFrame.start();
        ++m.frames;
    });
    const double cpu = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds);
    QObject::disconnect(connection);
    m.cpu = cpuSeconds() - cpu;
    m.wall = double(wall.elapsed()) / 1000.0;
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Seconds per illustration."), QStringLiteral("S"), QStringLiteral("6"));
    QCommandLineOption quietOption(QStringLiteral("quiet-seconds"), QStringLiteral("Seconds of each quiet state."), QStringLiteral("S"), QStringLiteral("10"));
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("One illustration."), QStringLiteral("NAME"));
    parser.addOptions({secondsOption, quietOption, onlyOption});
    parser.addHelpOption();
    parser.process(app);
    GuiEnvironment::prepare();

    QStringList names{QStringLiteral("shrinkingPhoto"), QStringLiteral("spaceSaved"), QStringLiteral("batch"),
                      QStringLiteral("largePhoto"), QStringLiteral("control"), QStringLiteral("pickAndSave")};
    if (parser.isSet(onlyOption))
        names = {parser.value(onlyOption)};
    const double seconds = parser.value(secondsOption).toDouble();
    const double quiet = parser.value(quietOption).toDouble();

    QTextStream out(stdout);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData(R"(
        import QtQuick
        import Pelorin
        Window {
            width: 1024; height: 1366; visible: true
            property alias name: stage.name
            ShowcaseStage { id: stage; anchors.fill: parent }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    out << "renderer: " << QQuickWindow::sceneGraphBackend() << " / graphics API " << int(window->rendererInterface()->graphicsApi())
        << ", platform " << QGuiApplication::platformName() << '\n';
    out << "illustration       frames  fps    CPU ms/frame  interval ms: median p90 p99 longest"
           "  | while moving: fps, p99 interval, frames later than 25 ms\n";
    for (const QString &name : names) {
        window->setProperty("name", name);
        runFor(0.5);   // first paints of the scenes
        const Measure m = measure(window, seconds);
        out << qSetFieldWidth(18) << Qt::left << name << qSetFieldWidth(0) << ' '
            << qSetFieldWidth(6) << m.frames << ' ' << (m.frames / m.wall) << ' '
            << (m.frames ? 1000 * m.cpu / m.frames : 0) << qSetFieldWidth(0) << "  "
            << m.intervalAt(0.5) << ' ' << m.intervalAt(0.9) << ' ' << m.intervalAt(0.99) << ' ' << m.intervalAt(1.0)
            << "  | " << m.movingFps() << ", " << m.movingIntervalAt(0.99) << ", " << m.lateWhileMoving() << " of " << m.moving() << '\n';
        out.flush();
    }

    if (quiet > 0) {
        window->setProperty("name", names.first());
        runFor(0.5);
        auto quietState = [&](const char *label) {
            const Measure m = measure(window, quiet);
            out << label << ": CPU " << 100 * m.cpu / m.wall << " % over " << m.wall << " s, " << m.frames << " frames\n";
            out.flush();
        };
        window->showMinimized();
        quietState("minimised");
        window->hide();
        quietState("hidden");
        window->show();
        auto *stage = window->findChild<QQuickItem *>();
        QList<QQuickItem *> pending{stage};
        // The illustration's own isActive, as a page that is not current sets it.
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->property("isActive").isValid())
                item->setProperty("isActive", false);
            pending << item->childItems();
        }
        runFor(0.5);
        quietState("inactive illustration");
    }
    return 0;
}
