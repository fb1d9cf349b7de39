// The compression screen in a real window over every photo of a folder.
//
//   bench_compression_window --library DIR [--quality Q] [--resolution R] [--run [--no-probe]] [--stay]
//
// Without --run the screen waits for the user (the whole flow can be clicked through: compress,
// compare, save, remove originals with the window's deletion question). With --run the run
// starts at once and the program prints how long it took and the longest stall of the GUI
// thread: the longest gap between two turns of its event loop and between two frames. The probe
// that finds the stalls costs the GUI thread work of its own (a timer 500 times a second, two
// clock readings per event); --no-probe leaves it out, for the run's length alone.

#include "app/WindowDeletionPrompt.h"
#include "bench/compression/WindowPhotos.h"
#include "core/assets/PHPhotoAsset.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/services/GuiEnvironment.h"
#include "screens/compression/CompressionSession.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <ctime>

Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Times each event the GUI thread handles, so a stall can be named: the longest ones, with
// what received them.
class TimedApplication : public QGuiApplication
{
public:
    using QGuiApplication::QGuiApplication;

    struct Slow
    {
        qint64 ns = 0;
        qint64 cpuNs = 0;
        qint64 at = 0;
        int type = 0;
        QByteArray receiver;
    };
    bool recording = false;
    QElapsedTimer clock;
    std::vector<Slow> slowest;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!recording || depth > 0)
            return QGuiApplication::notify(receiver, event);
        ++depth;
        const int type = event->type();
        const QByteArray name = receiver->metaObject()->className();
        const qint64 start = clock.nsecsElapsed();
        const qint64 startCpu = threadCpuNs();
        const bool handled = QGuiApplication::notify(receiver, event);
        const qint64 ns = clock.nsecsElapsed() - start;
        const qint64 cpuNs = threadCpuNs() - startCpu;
        --depth;
        if (slowest.size() < 5 || ns > slowest.back().ns) {
            slowest.push_back({ns, cpuNs, start, type, name});
            std::sort(slowest.begin(), slowest.end(), [](const Slow &a, const Slow &b) { return a.ns > b.ns; });
            if (slowest.size() > 5)
                slowest.pop_back();
        }
        return handled;
    }

private:
    int depth = 0;
};

} // namespace

int main(int argc, char **argv)
{
    TimedApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption libraryOption(QStringLiteral("library"), QStringLiteral("Folder of photos."), QStringLiteral("DIR"));
    const QCommandLineOption qualityOption(QStringLiteral("quality"), QStringLiteral("0.01 to 1."), QStringLiteral("Q"), QStringLiteral("0.8"));
    const QCommandLineOption resolutionOption(QStringLiteral("resolution"), QStringLiteral("0.01 to 1."), QStringLiteral("R"), QStringLiteral("1"));
    const QCommandLineOption runOption(QStringLiteral("run"), QStringLiteral("Start the run at once and report."));
    const QCommandLineOption stayOption(QStringLiteral("stay"), QStringLiteral("Keep the window after the report."));
    const QCommandLineOption noProbeOption(QStringLiteral("no-probe"), QStringLiteral("Time the run only: no stall probe."));
    parser.addOptions({libraryOption, qualityOption, resolutionOption, runOption, stayOption, noProbeOption});
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet(libraryOption)) {
        std::fprintf(stderr, "--library DIR is required\n");
        return 2;
    }

    GuiEnvironment::prepare();
    QTemporaryDir state;
    auto library = PhotoLibrary::create(LibraryConfiguration{parser.value(libraryOption), {}, state.filePath(QStringLiteral("index")),
                                                             state.filePath(QStringLiteral("access.ini"))});
    library->setAuthorization(true);
    library->setDeletionPrompt(WindowDeletionPrompt::forLibrary());
    library->reloadBlocking();
    const WindowPhotos windowPhotos(*library);
    const QList<QObject *> &photos = windowPhotos.objects;
    std::printf("photos: %lld\n", static_cast<long long>(photos.size()));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Pelorin
        AppWindow {
            id: window
            property var photos
            visible: true
            CompressionCover {
                anchors.fill: parent
                assets: window.photos
                onCloseRequested: (alsoPicker) => { console.log("closed, picker too: " + alsoPicker); Qt.quit() }
            }
            DeletionConfirmationDialog {}
        })", QUrl(QStringLiteral("file:///bench.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("photos"), QVariant::fromValue(photos)}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *session = window->findChild<CompressionSession *>();
    CompressionModel *model = session ? session->model() : nullptr;
    if (!model)
        return 1;
    model->setQuality(parser.value(qualityOption).toFloat());
    model->setResolution(parser.value(resolutionOption).toFloat());
    if (!parser.isSet(runOption))
        return app.exec();

    // Event-loop turns: a precise 2 ms timer; how late it fires is how long the GUI thread was
    // busy. (A zero timer would spin a whole core and slow the run it measures.)
    constexpr int tickMs = 2;
    const bool probe = !parser.isSet(noProbeOption);
    QElapsedTimer turn, frame, run;
    qint64 longestTurn = 0, longestFrame = 0;
    bool measuring = false;
    // The GUI thread's own CPU time between two ticks: its longest piece of work, whatever the
    // machine's load makes the wall-clock lateness.
    qint64 lastCpu = 0, longestCpu = 0, runCpu = 0, longestTurnAt = 0, longestCpuAt = 0;
    int frames = 0;
    std::vector<qint64> lateness;
    QTimer spin;
    spin.setTimerType(Qt::PreciseTimer);
    spin.setInterval(tickMs);
    QObject::connect(&spin, &QTimer::timeout, [&] {
        const qint64 cpu = threadCpuNs();
        if (measuring && turn.isValid()) {
            const qint64 late = turn.nsecsElapsed() - tickMs * 1000000LL;
            lateness.push_back(late);
            if (late > longestTurn) {
                longestTurn = late;
                longestTurnAt = run.nsecsElapsed();
            }
            if (cpu - lastCpu > longestCpu) {
                longestCpu = cpu - lastCpu;
                longestCpuAt = run.nsecsElapsed();
            }
        }
        lastCpu = cpu;
        turn.restart();
    });
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (measuring && frame.isValid())
            longestFrame = std::max(longestFrame, frame.nsecsElapsed());
        if (measuring)
            ++frames;
        frame.restart();
    });
    QObject::connect(model, &CompressionModel::progressChanged, [&] {
        if (model->isRunning() || !measuring)
            return;
        measuring = false;
        spin.stop();
        std::printf("run: %.2f s for %d photos, %d smaller\n", run.nsecsElapsed() / 1e9, model->assetCount(),
                    int(model->results().size()));
        if (probe) {
            std::printf("longest GUI-thread stall (2 ms tick, lateness): %.1f ms, ending %.2f s into the run; longest gap between frames: %.1f ms\n",
                        longestTurn / 1e6, longestTurnAt / 1e9, longestFrame / 1e6);
            std::printf("longest GUI-thread CPU between two ticks: %.1f ms, ending %.2f s into the run\n", longestCpu / 1e6,
                        longestCpuAt / 1e9);
            std::sort(lateness.begin(), lateness.end());
            const auto share = [&](double q) { return lateness.empty() ? 0.0 : lateness[std::size_t(q * double(lateness.size() - 1))] / 1e6; };
            const auto over16 = lateness.end() - std::upper_bound(lateness.begin(), lateness.end(), qint64(16000000));
            std::printf("tick lateness: median %.1f ms, p99 %.1f ms, p99.9 %.1f ms; %lld of %lld ticks later than 16 ms\n", share(0.5),
                        share(0.99), share(0.999), static_cast<long long>(over16), static_cast<long long>(lateness.size()));
            app.recording = false;
            for (const TimedApplication::Slow &slow : app.slowest)
                std::printf("slow event: %.1f ms (%.1f ms CPU), type %d to %s, %.2f s into the run\n", slow.ns / 1e6,
                            slow.cpuNs / 1e6, slow.type, slow.receiver.constData(), slow.at / 1e9);
        }
        const qint64 guiCpu = threadCpuNs() - runCpu;
        std::printf("GUI-thread CPU over the run: %.2f s, %d frames, %.2f ms per frame\n", guiCpu / 1e9, frames,
                    frames ? guiCpu / 1e6 / frames : 0.0);
        if (!parser.isSet(stayOption))
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    QTimer::singleShot(1500, [&] {
        measuring = true;
        runCpu = threadCpuNs();
        app.clock.start();
        app.recording = probe;
        if (probe)
            spin.start();
        run.start();
        model->compress();
    });
    return app.exec();
}
