// The confetti's cost per frame at 1024 × 1366.
//
//   bench_confetti                      the item's own update (placing 150 pieces, filling the
//                                       geometry), as Google Benchmark
//   bench_confetti --window [SECONDS]   a real window with the results background and the
//                                       confetti: frames shown, process CPU per frame, the
//                                       longest gap between frames, and the renderer used

#include "screens/compression/ConfettiView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>

// Measures the confetti in two ways, chosen by the first argument that matches. Without --window,
// Google Benchmark times the item's paint update and the placing of its pieces, with no window and
// with the time set by hand. With it, a real window runs for a second to warm up, then its frames,
// the gaps between them and the process's CPU time are collected until a timer quits the
// application.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

class FrameProbe : public ConfettiView
{
public:
    // Makes the protected paint update callable from outside. It passes no update data, so it
    // works only as long as ConfettiView does not read that argument. The node returned goes into
    // the next call.
    QSGNode *frame(QSGNode *node) { return updatePaintNode(node, nullptr); }
};

void BM_ConfettiUpdate(benchmark::State &state)
{
    FrameProbe view;
    view.setSize(QSizeF(1024, 1366));
    double t = 5.0;   // 75 pieces falling, every one of them evaluated
    view.setFixedTime(t);
    // The first call, which has no node to reuse, stays outside the timed loop.
    QSGNode *node = view.frame(nullptr);
    for (auto _ : state) {
        t += 1.0 / 60;
        view.setFixedTime(t);
        node = view.frame(node);
        benchmark::DoNotOptimize(node);
    }
    // No scene graph has taken the node over, so it is deleted here.
    delete node;
}
BENCHMARK(BM_ConfettiUpdate)->Unit(benchmark::kMicrosecond);

void BM_PlacePieces(benchmark::State &state)
{
    double t = 12.0;
    for (auto _ : state) {
        int shown = 0;
        // A piece that is not shown at this time comes back empty. Counting the others gives a
        // result that depends on every call, so the compiler cannot drop the work.
        for (int i = 0; i < ConfettiView::pieceCount; ++i)
            shown += ConfettiView::piece(i, t, QSizeF(1024, 1366), 5).has_value();
        benchmark::DoNotOptimize(shown);
        t += 1.0 / 60;
    }
}
BENCHMARK(BM_PlacePieces)->Unit(benchmark::kMicrosecond);

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

int runWindow(int argc, char **argv, double seconds)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Pelorin
        Window {
            width: 1024; height: 1366; visible: true
            Rectangle { anchors.fill: parent; color: AppPalette.appBackground }
            ConfettiView { anchors.fill: parent }
        })", QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        qWarning("%s", qPrintable(component.errorString()));
        return 1;
    }
    int frames = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceLast;
    double cpuStart = 0;
    QElapsedTimer wall;
    // The first second warms up (shaders, the first pieces); then measure.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        // The clock starts after the warm-up; frames before that are ignored.
        if (!wall.isValid())
            return;
        // The first measured frame has none before it, so n frames give n - 1 gaps.
        if (sinceLast.isValid())
            longestGap = std::max(longestGap, sinceLast.nsecsElapsed());
        sinceLast.restart();
        ++frames;
    }, Qt::DirectConnection);
    QTimer::singleShot(1000, [&] {
        // Read before the clock starts, so that no frame is counted whose CPU time began before
        // the measurement.
        cpuStart = processCpuSeconds();
        wall.start();
    });
    // With the default of 5 seconds the application quits after 6000 ms, the warm-up included.
    QTimer::singleShot(int(1000 + seconds * 1000), [&] { app.quit(); });
    app.exec();
    const double cpu = processCpuSeconds() - cpuStart;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const auto api = window->rendererInterface()->graphicsApi();
    const char *apiName = api == QSGRendererInterface::Software ? "software"
        : api == QSGRendererInterface::OpenGL ? "OpenGL (RHI)" : api == QSGRendererInterface::Vulkan ? "Vulkan" : "other";
    std::printf("renderer: %s, platform: %s\n", apiName, qPrintable(QGuiApplication::platformName()));
    std::printf("frames: %d in %.2f s (%.1f per second)\n", frames, elapsed, frames / elapsed);
    std::printf("process CPU per frame: %.2f ms (all threads: GUI, render, the item's update)\n",
                frames ? cpu * 1000 / frames : 0.0);
    std::printf("longest gap between frames: %.1f ms\n", longestGap / 1e6);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Looked for before anything else, because runWindow makes its own application object and a
    // process can have only one. Without a number after it the window is measured for 5 seconds.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            return runWindow(argc, argv, i + 1 < argc ? std::atof(argv[i + 1]) : 5.0);
    }
    // Qt takes its own options out of the arguments first, then Google Benchmark reads what is
    // left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
