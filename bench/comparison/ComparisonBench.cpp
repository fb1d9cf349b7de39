// The comparison screens measured on a 12-megapixel pair (4032 × 3024 at quality 92, its copy
// at 0.8), made at the first run in bench/out/comparison.
//
//   bench_comparison decode        downsampled decodes at 1200 and 4096 pixels beside djpeg
//   bench_comparison window        (under xvfb-run) open, zoom, slider drag, pan, wheel zoom,
//                                  viewer: times, frame times from frameSwapped, decodes, memory
//
// The machine is shared: every figure is the median of several runs and still noisy.

#include "app/screenshot/ComparisonScreenshotFixtures.h"
#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/services/GuiEnvironment.h"
#include "screens/comparison/DownsampledImage.h"
#include "screens/comparison/FilePhotoView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <ctime>
#include <vector>

// Measures in two separate modes that share one generated pair of files. The decode mode times the
// decoder in a loop and sets its CPU time beside that of a djpeg child process. The window mode
// builds a real window from inline QML, finds its items by type or object name, and drives them
// with property changes, invoked methods and xdotool input. It waits by pumping the event loop,
// while FrameClock notes times from the window's own frame signals. The window stages depend on
// their order: each starts from the screens and zoom the one before left, and resetPeak between
// them gives each stage its own memory peak.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

// Buffered, so each report ends with Qt::flush: the figures of finished stages are then printed
// even if a later stage hangs or crashes.
QTextStream out(stdout);

// Paths of the two files, not their pixels: each measurement decodes from disk again.
struct Pair {
    QString original;
    QString copy;
};

// Returns false when the encoder gives nothing, the file can't be opened or fewer bytes than
// expected are written. The null check comes first in the chain, so a failed encode neither
// creates nor truncates the file.
bool writeJpeg(const QImage &image, double quality, const QString &path)
{
    const imaging::EncodedJpeg jpeg = imaging::encodeImage(image.convertToFormat(QImage::Format_RGB888),
                                                           imaging::JpegSettings::shipped(quality));
    QFile file(path);
    return !jpeg.isNull() && file.open(QIODevice::WriteOnly)
        && file.write(jpeg.bytes().data(), jpeg.bytes().size()) == jpeg.bytes().size();
}

// Both files are encoded from the same rendered picture, so the copy is not a second compression
// of the original. If either file is missing, both are written again.
Pair ensurePair()
{
    const QString dir = qEnvironmentVariable("PELORIN_BENCH_DIR", QStringLiteral(PELORIN_SOURCE_DIR "/bench/out/comparison"));
    QDir().mkpath(dir);
    Pair pair{dir + QStringLiteral("/original.jpg"), dir + QStringLiteral("/copy.jpg")};
    // Existence is the whole test. After a change to the picture or the qualities, delete the old
    // files, or the bench goes on measuring them.
    if (!QFileInfo::exists(pair.original) || !QFileInfo::exists(pair.copy)) {
        const QImage picture = Screenshot::landscape({4032, 3024});
        writeJpeg(picture, 0.92, pair.original);
        writeJpeg(picture, 0.8, pair.copy);
    }
    return pair;
}

// Takes the values by copy, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: index 2 of 4. Nine runs give index 4, the fifth smallest. An
// empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The index is p times the count, rounded down: for p = 0.99, 120 values give 118.8 and so index
// 118, the second largest, while 100 values give index 99, the largest. The min keeps p = 1 inside
// the list. With fewer than about 100 frames the p99 is simply the worst frame.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// CPU time (user + system) in ms: wall time on this shared machine mostly measures the others.
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The CPU time of one whole run of the program.
double processMs(const QString &program, const QStringList &arguments)
{
    const double before = cpuMs(RUSAGE_CHILDREN);
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return cpuMs(RUSAGE_CHILDREN) - before;
}

int decode()
{
    const Pair pair = ensurePair();
    out << "pair: " << pair.original << " (" << QFileInfo(pair.original).size() << " bytes), "
        << pair.copy << " (" << QFileInfo(pair.copy).size() << " bytes)\n" << Qt::flush;
    // An odd number of runs, so the median is a real middle value.
    constexpr int runs = 9;
    for (const QString &file : {pair.original, pair.copy}) {
        for (int cap : {1200, 4096}) {
            std::vector<double> ours;
            std::vector<double> wall;
            QSize size;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer timer;
                timer.start();
                // The CPU reading sits inside the wall-clock span, and both cover the same
                // synchronous call, so the gap between the two medians shows waiting or, if wall
                // is the smaller, work on several threads.
                const double before = cpuMs(RUSAGE_SELF);
                size = downsampledImageNow(file, cap).size();
                ours.push_back(cpuMs(RUSAGE_SELF) - before);
                wall.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            // The DCT scale libjpeg reaches the cap with: 3/8 (1512 px) for 1200, none for 4096.
            const QString scale = cap == 1200 ? QStringLiteral("3/8") : QStringLiteral("1/1");
            // djpeg runs in a loop of its own, after the decoder's runs, so the two never compete
            // for the processor. Its figure includes process start and output formatting, which
            // the decoder's does not.
            std::vector<double> djpeg;
            for (int i = 0; i < runs; ++i)
                djpeg.push_back(processMs(QStringLiteral("djpeg"), {QStringLiteral("-scale"), scale, QStringLiteral("-outfile"),
                                                                     QStringLiteral("/dev/null"), file}));
            out << QFileInfo(file).fileName() << " cap " << cap << " -> " << size.width() << "x" << size.height()
                << ": CPU median " << median(ours) << " ms (wall " << median(wall) << " ms); djpeg -scale " << scale
                << ": CPU median " << median(djpeg) << " ms (a whole process, PPM to /dev/null)\n" << Qt::flush;
        }
    }
    return 0;
}

// Reads one field in kB from the process status. `field` must include the colon: for "VmRSS:
// 123456 kB" the name is cut off, the rest trimmed and split at the space, which leaves 123456.
// Returns -1 when the file can't be read or has no such field.
qint64 rssKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Largest peak seen before any reset, in kB. It is brought up to date only inside resetPeak, so a
// stage counts here once resetPeak has run after it.
qint64 runPeakKb = 0;

// Starts a new peak: VmHWM then reports the largest resident size since this call. The run's
// own peak is kept in runPeakKb.
void resetPeak()
{
    // The old peak must be saved before the write below, which makes the kernel drop it.
    runPeakKb = std::max(runPeakKb, rssKb("VmHWM:"));
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs sets the peak back to the current resident size. If the file can't
    // be opened, the old peak stays and the next stage's figure still includes the earlier ones.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Blocks until xdotool ends, without running the event loop. Input sent this way waits in the
// queue until the next waitFor or qWait, so callers follow it with one.
void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// Records the window's frames: the time between swaps, and the time from the start of the
// scene graph's synchronisation to the swap (the work of one frame).
struct FrameClock {
    QElapsedTimer clock;
    // Nanoseconds on `clock`; -1 means no swap yet. Besides giving intervals, it serves window()
    // as a sign of a new frame: a changed value means another swap has happened.
    qint64 lastSwap = -1;
    qint64 syncStart = -1;
    // Thread CPU time at the start of synchronisation. It can be compared only with a reading
    // taken on the same thread.
    qint64 syncCpu = -1;
    std::vector<double> renderCpu;
    bool recording = false;
    std::vector<double> intervals;
    std::vector<double> work;
    QString renderer;

    // Direct connections run the lambdas on the thread that emits the signals, the render thread
    // when the scene graph has one. Queued ones would run later on the GUI thread, giving late
    // times and the wrong thread's CPU clock.
    void attach(QQuickWindow *window)
    {
        clock.start();
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] {
            syncStart = clock.nsecsElapsed();
            syncCpu = threadCpuNs();
        }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::beforeRendering, window, [this] {
            // glGetString needs a current context, which is why the name is read during rendering.
            // It is read once; with no OpenGL context it stays empty, and the report then says
            // software.
            if (renderer.isEmpty() && QOpenGLContext::currentContext()) {
                auto *gl = QOpenGLContext::currentContext()->functions();
                renderer = QString::fromLatin1(reinterpret_cast<const char *>(gl->glGetString(GL_RENDERER)));
            }
        }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            const qint64 now = clock.nsecsElapsed();
            if (recording) {
                if (lastSwap >= 0)
                    intervals.push_back(double(now - lastSwap) / 1e6);
                if (syncStart >= 0)
                    work.push_back(double(now - syncStart) / 1e6);
                if (syncCpu >= 0)
                    renderCpu.push_back(double(threadCpuNs() - syncCpu) / 1e6);
            }
            // Updated even when not recording, since window() watches it between recordings.
            lastSwap = now;
        }, Qt::DirectConnection);
    }
    void start()
    {
        intervals.clear();
        work.clear();
        renderCpu.clear();
        // Forgets the last swap, so the idle time before the recording isn't taken for a slow
        // frame. The first recorded frame therefore adds to `work` but not to `intervals`: 50
        // frames give 49 intervals.
        lastSwap = -1;
        recording = true;
    }
    // Ends the recording before reading the lists. The frame count is the size of `work`, so a
    // stage that drew nothing reports 0 frames and medians of 0.
    void report(const char *what)
    {
        recording = false;
        out << what << ": " << work.size() << " frames; frame work median " << median(work) << " ms, p99 "
            << percentile(work, 0.99) << " ms; swap interval median " << median(intervals) << " ms, p99 "
            << percentile(intervals, 0.99) << " ms; render thread CPU per frame median " << median(renderCpu)
            << " ms, p99 " << percentile(renderCpu, 0.99) << " ms\n" << Qt::flush;
    }
    // CPU time of the calling thread alone, so GUI-thread work and other programs stay out of the
    // frame figures.
    static qint64 threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
};

// An item of the window whose QML type name starts with `type`, searched through the visual tree.
QQuickItem *findScreen(QQuickItem *item, const char *type)
{
    if (!item)
        return nullptr;
    if (QByteArray(item->metaObject()->className()).startsWith(type))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findScreen(child, type))
            return found;
    return nullptr;
}

// Pumps the event loop until the condition holds, testing it before any event is handled. Returns
// false after the timeout; most callers ignore the result and report whatever state was reached.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A drag by xdotool from (x0, y) to (x1, y) in `steps` moves 16 ms apart.
void drag(QQuickWindow *window, int x0, int x1, int y, int steps)
{
    // xdotool works in screen coordinates, while the callers give positions inside the window.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QStringList script{QStringLiteral("mousemove"), QString::number(origin.x() + x0), QString::number(origin.y() + y),
                       QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing spreads the rounding and ends exactly on x1. From 512 to 100
        // in 60 steps, the first move goes to 506 and the last to 100.
        const int x = x0 + (x1 - x0) * i / steps;
        script << QStringLiteral("sleep") << QStringLiteral("0.016") << QStringLiteral("mousemove")
               << QString::number(origin.x() + x) << QString::number(origin.y() + y);
    }
    script << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess process;
    process.start(QStringLiteral("xdotool"), script);
    // Events are handled while xdotool is still running, so the window draws during the drag. A
    // blocking wait would deliver all the moves in one batch at the end and leave no frame times
    // to measure.
    while (process.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int window()
{
    const Pair pair = ensurePair();
    GuiEnvironment::prepare();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Pelorin
AppWindow {
    id: benchWindow
    width: 1024; height: 1366; visible: true
    property var photo
    // The window is up before the screen opens, as it is when the results screen opens it.
    function openComparison() { navigation.push(comparison, { photo: benchWindow.photo }) }
    Component { id: comparison; ComparisonView {} }
    AppNavigation {
        id: navigation
        objectName: "navigation"
        anchors.fill: parent
        content: Component { Item {} }
    }
})", QUrl(QStringLiteral("qrc:/bench/ComparisonBench.qml")));
    const qint64 rssStart = rssKb("VmRSS:");
    QElapsedTimer opening;
    opening.start();
    QVariantMap photo{{QStringLiteral("originalUrl"), QUrl::fromLocalFile(pair.original)},
                      {QStringLiteral("outputUrl"), QUrl::fromLocalFile(pair.copy)},
                      {QStringLiteral("originalBytes"), QFileInfo(pair.original).size()},
                      {QStringLiteral("compressedBytes"), QFileInfo(pair.copy).size()}};
    // The screen reads its photo from the window before it is shown.
    QObject *root = component.createWithInitialProperties({{QStringLiteral("photo"), photo}});
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window) {
        out << component.errorString() << '\n' << Qt::flush;
        return 1;
    }
    FrameClock frames;
    frames.attach(window);
    // The first swap shows the window is really up. The pause after it lets start-up work settle
    // before the memory baseline is read.
    waitFor([&] { return frames.lastSwap >= 0; });
    QTest::qWait(500);
    const qint64 rssWindow = rssKb("VmRSS:");
    // Restarted here, so the opening times count from the push of the comparison and not from the
    // creation of the window.
    opening.start();
    double cpuBefore = cpuMs(RUSAGE_SELF);
    QMetaObject::invokeMethod(root, "openComparison");
    auto *navigation = window->findChild<QQuickItem *>(QStringLiteral("navigation"));
    QQuickItem *screen = nullptr;
    waitFor([&] {
        // The navigation may still show its first, empty screen, so the type is checked as well as
        // the pointer.
        screen = navigation->property("currentScreen").value<QQuickItem *>();
        return screen && QByteArray(screen->metaObject()->className()).startsWith("ComparisonView");
    });
    // Both cards name their picture item "photo", so the search has to begin at the card to tell
    // them apart.
    auto photoOf = [&](const char *card) {
        return screen->findChild<QQuickItem *>(QString::fromLatin1(card))->findChild<FilePhotoView *>(QStringLiteral("photo"));
    };
    FilePhotoView *compressed = photoOf("compressedCard");
    FilePhotoView *original = photoOf("originalCard");
    out << "memory: before the window " << rssStart / 1024 << " MB, window up " << rssWindow / 1024 << " MB; screen built after " << opening.elapsed() << " ms\n" << Qt::flush;
    waitFor([&] { return compressed->hasImage() && original->hasImage(); });
    out << "open: both decodes in after " << opening.elapsed() << " ms\n" << Qt::flush;
    // A finished decode isn't visible yet. Waiting for one more swap after it makes the next time
    // include drawing the pictures.
    qint64 swapsBefore = frames.lastSwap;
    waitFor([&] { return frames.lastSwap != swapsBefore; });
    out << "renderer: " << (frames.renderer.isEmpty() ? QStringLiteral("software (no OpenGL context)") : frames.renderer)
        << "; scene graph API " << int(window->rendererInterface()->graphicsApi()) << '\n' << Qt::flush;
    out << "open: both 1200-pixel pictures on screen after " << opening.elapsed() << " ms; CPU of all threads "
        << cpuMs(RUSAGE_SELF) - cpuBefore << " ms\n" << Qt::flush;

    out << "memory: comparison open " << rssKb("VmRSS:") / 1024 << " MB, peak while opening " << rssKb("VmHWM:") / 1024 << " MB\n" << Qt::flush;
    // Called after the stage's peak is printed. Before it, the reading would already be lost.
    resetPeak();
    QElapsedTimer zooming;
    zooming.start();
    cpuBefore = cpuMs(RUSAGE_SELF);
    QObject *zoom = screen->property("zoom").value<QObject *>();
    // The first size has the pictures' 4:3 shape: 992 × 3024 / 4032 = 744. The call goes by name,
    // so the argument types must match the method's.
    QMetaObject::invokeMethod(zoom, "zoomTo", Q_ARG(double, 2.0), Q_ARG(QSizeF, QSizeF(992, 744)), Q_ARG(QSizeF, QSizeF(992, 260)));
    // Waits for the cap to change, not for an image to be present: the 1200-pixel pictures are
    // already loaded, so hasImage would not show that the sharper ones have arrived.
    waitFor([&] { return compressed->loadedMaxPixelSize() == 4096 && original->loadedMaxPixelSize() == 4096; });
    out << "zoom in: both decodes in after " << zooming.elapsed() << " ms\n" << Qt::flush;
    swapsBefore = frames.lastSwap;
    waitFor([&] { return frames.lastSwap != swapsBefore; });
    out << "zoom in: both 4096-pixel pictures on screen after " << zooming.elapsed() << " ms; CPU of all threads "
        << cpuMs(RUSAGE_SELF) - cpuBefore << " ms\n" << Qt::flush;
    QTest::qWait(300);
    out << "memory: comparison zoomed in " << rssKb("VmRSS:") / 1024 << " MB, peak while zooming " << rssKb("VmHWM:") / 1024 << " MB\n" << Qt::flush;
    resetPeak();

    // The slider, full screen.
    QElapsedTimer sliderOpening;
    sliderOpening.start();
    screen->setProperty("showsSlider", true);
    QQuickItem *slider = nullptr;
    waitFor([&] {
        // The search starts at the content item's parent where there is one, so that items placed
        // beside the content are found too.
        slider = findScreen(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), "SliderComparisonView");
        return slider && slider->property("ready").toBool();
    });
    if (!slider) {
        out << "the slider did not open\n" << Qt::flush;
        return 1;
    }
    out << "slider: both fitted (1200-pixel) pictures in after " << sliderOpening.elapsed() << " ms\n" << Qt::flush;
    out << "memory: slider open " << rssKb("VmRSS:") / 1024 << " MB, peak while opening " << rssKb("VmHWM:") / 1024 << " MB\n" << Qt::flush;
    resetPeak();
    slider->setProperty("hintsDivider", false);
    QTest::qWait(2500);   // the hint animation and the cover's slide end
    auto *area = slider->findChild<QQuickItem *>(QStringLiteral("comparisonArea"));
    // Scene coordinates are the window's own, which is what drag expects. The drags run along the
    // middle of the comparison area.
    const QPointF areaTop = area->mapToScene(QPointF(0, 0));
    const int y = int(areaTop.y() + area->height() / 2);
    // Count of decodes started so far. The counter is shared by all the photo views, so the
    // reports subtract readings to get the decodes of one stage.
    const int decodes = FilePhotoView::decodesStarted();
    frames.start();
    drag(window, 512, 100, y, 60);
    // Starts at x = 100, where the first drag let go, so the pointer takes hold at the same place
    // again.
    drag(window, 100, 900, y, 60);
    frames.report("divider drag (xdotool, 120 moves)");
    out << "decodes during the drag: " << FilePhotoView::decodesStarted() - decodes << '\n' << Qt::flush;

    // A double click zooms in (the double tap); the reset button springs back.
    QObject *sliderZoom = slider->property("zoom").value<QObject *>();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    xdotool({QStringLiteral("mousemove"), QString::number(origin.x() + 300), QString::number(origin.y() + y),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("60"), QStringLiteral("1")});
    // The scale is reached by animation, so the test allows for a value just under 3. After 3 s
    // the line below prints whatever was reached.
    waitFor([&] { return sliderZoom->property("scale").toDouble() > 2.99; }, 3000);
    out << "double click: scale " << sliderZoom->property("scale").toDouble() << '\n' << Qt::flush;
    QMetaObject::invokeMethod(sliderZoom, "reset");
    // The wheel stage must start from the fitted size, or its final scale would depend on how far
    // the reset had come.
    waitFor([&] { return sliderZoom->property("scale").toDouble() == 1.0; }, 3000);

    // Zoom in around the pointer with Ctrl + wheel, then pan away from the divider.
    frames.start();
    // Button 4 is one wheel step up in X11. Ctrl is released in the same command, so the later
    // drag isn't made with the key held.
    xdotool({QStringLiteral("mousemove"), QString::number(origin.x() + 700), QString::number(origin.y() + y),
             QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("--repeat"),
             QStringLiteral("8"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("4"),
             QStringLiteral("keyup"), QStringLiteral("ctrl")});
    // A condition that never holds turns waitFor into a plain 300 ms of event handling, in which
    // the queued wheel steps are drawn and recorded.
    waitFor([] { return false; }, 300);
    frames.report("Ctrl + wheel zoom (8 steps)");
    out << "slider scale after the wheel: " << sliderZoom->property("scale").toDouble() << '\n' << Qt::flush;
    // Zoomed in, the sharper pictures are decoded once; the pan must not start another.
    waitFor([&] {
        return slider->findChild<FilePhotoView *>(QStringLiteral("originalPhoto"))->loadedMaxPixelSize() == 4096
            && slider->findChild<FilePhotoView *>(QStringLiteral("compressedPhoto"))->loadedMaxPixelSize() == 4096;
    });
    QTest::qWait(200);
    out << "memory: slider zoomed in " << rssKb("VmRSS:") / 1024 << " MB, peak while zooming " << rssKb("VmHWM:") / 1024 << " MB\n" << Qt::flush;
    resetPeak();
    // Read after the sharper pictures are in, so decodes caused by the zoom fall before this mark
    // and any caused by the pan after it.
    const int decodesBeforePan = FilePhotoView::decodesStarted();
    const double divider = slider->property("geometry").value<QObject *>()->property("dividerX").toDouble();
    frames.start();
    // Runs from dividerX + 200 to dividerX - 100: 300 pixels in 60 moves, 5 pixels each.
    drag(window, int(divider) + 200, int(divider) + 200 - 300, y, 60);
    frames.report("pan while zoomed in (60 moves)");
    out << "decodes: " << decodesBeforePan - decodes << " for the zoom (the 4096-pixel pictures), "
        << FilePhotoView::decodesStarted() - decodesBeforePan << " during the pan\n" << Qt::flush;
    out << "memory: comparison and slider zoomed in " << rssKb("VmRSS:") / 1024 << " MB\n" << Qt::flush;

    resetPeak();
    screen->setProperty("showsSlider", false);
    // As a user would: the comparison's zoomed pictures are back before the viewer opens.
    waitFor([&] {
        return compressed->hasImage() && original->hasImage() && compressed->loadedMaxPixelSize() == 4096
            && original->loadedMaxPixelSize() == 4096;
    });
    QTest::qWait(300);
    out << "memory: slider closed, comparison back " << rssKb("VmRSS:") / 1024 << " MB, peak while closing " << rssKb("VmHWM:") / 1024 << " MB\n" << Qt::flush;
    resetPeak();
    screen->setProperty("viewer", int(0));   // the original
    QQuickItem *viewer = nullptr;
    waitFor([&] {
        viewer = findScreen(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), "ImageViewerView");
        return viewer != nullptr;
    });
    if (!viewer) {
        out << "the viewer did not open\n" << Qt::flush;
        return 1;
    }
    auto *viewerOriginal = viewer->findChild<FilePhotoView *>(QStringLiteral("originalPhoto"));
    auto *viewerCompressed = viewer->findChild<FilePhotoView *>(QStringLiteral("compressedPhoto"));
    waitFor([&] { return viewerOriginal->hasImage() && viewerCompressed->hasImage(); });
    QMetaObject::invokeMethod(viewer->property("zoom").value<QObject *>(), "zoomTo", Q_ARG(double, 3.0),
                              Q_ARG(QSizeF, QSizeF(600, 450)), Q_ARG(QSizeF, QSizeF(600, 1000)));
    QTest::qWait(500);
    out << "memory: comparison and viewer zoomed in " << rssKb("VmRSS:") / 1024 << " MB, peak while opening the viewer " << rssKb("VmHWM:") / 1024 << " MB\n" << Qt::flush;

    // Nothing is measured after this; the call folds the viewer stage's peak into runPeakKb before
    // the total is printed.
    resetPeak();
    out << "memory: peak of the whole run " << runPeakKb / 1024 << " MB\n" << Qt::flush;
    delete root;
    // Gives the event loop a second to handle deferred deletions and other late clean-up before
    // the memory is read.
    QTest::qWait(1000);
    const qint64 rssClosed = rssKb("VmRSS:");
    // Freed memory can stay with the allocator and still count as resident. Trimming hands it back
    // to the system, so the second figure is nearer to what is really still in use.
    malloc_trim(0);
    out << "memory: start " << rssStart / 1024 << " MB; after closing " << rssClosed / 1024 << " MB ("
        << rssKb("VmRSS:") / 1024 << " MB once malloc gives freed memory back)\n" << Qt::flush;
    return 0;
}

} // namespace

// Without an argument the decode mode runs. The exit code is 0 on success, 1 when the window,
// slider or viewer doesn't open, and 2 for an unknown mode.
int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("decode");
    if (mode == QLatin1String("decode")) {
        // The application object is created inside each branch, so an unknown mode reaches the
        // usage text without needing a display.
        QGuiApplication app(argc, argv);
        return decode();
    }
    if (mode == QLatin1String("window")) {
        QGuiApplication app(argc, argv);
        return window();
    }
    std::fprintf(stderr, "usage: bench_comparison decode|window\n");
    return 2;
}
