// The photo picker in the real window over the 10,000-photo library: the time from the tap on
// "Choose Photos to Compress" to a screen full of thumbnails, the frame times of a fling from
// the top of the grid to the bottom (with the size look-ups made meanwhile), and resident
// memory before, after scrolling the whole library and after closing the picker.
//
//   bench_picker_window [--cache DIR] [--size WxH] [--speed POINTS_PER_SECOND]
//
// DIR becomes XDG_CACHE_HOME (thumbnails, file sizes): an empty one measures a cold start, the
// same one again a warm one. Run it under xvfb-run (or on a desktop) to get the real renderer.

#include "bench/picker/BenchPhotos.h"

#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/AppIdentity.h"
#include "platform/services/GuiEnvironment.h"
#include "screens/access/LibraryAccess.h"
#include "screens/picker/PhotoPickerModel.h"

#include <QPointer>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

// The QML module is linked in statically, so its plugin must be named here; otherwise `import
// Pelorin` in windowQml can fail to resolve.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

// Takes the number from the VmRSS line: "VmRSS:   154500 kB" loses its six-character label, is
// trimmed and split at the space, which leaves 154500. The answer is -1 when the file cannot be
// opened or has no such line.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// Counts only the time the calling thread spent running, not the time it waited, so just the
// difference between two readings taken on the same thread means anything.
qint64 threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Searches depth first through the visual children, not the QObject children, and answers the
// first match. isVisible() also takes the parents into account, so an item below a hidden one is
// passed over.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (auto *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Nearest rank in a sorted copy; `values` is taken by value, so the caller's order stays. With
// five values, p = 0.5 gives int(2.5) = 2, the third smallest, and p = 1.0 gives int(4.5) = 4, the
// largest. No values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// Every cell whose rectangle is inside the grid's viewport shows its picture.
bool screenFull(QQuickItem *grid, int *onScreen)
{
    const qreal top = grid->property("contentY").toReal();
    const qreal bottom = top + grid->height();
    auto *content = grid->property("contentItem").value<QQuickItem *>();
    int cells = 0;
    bool full = true;
    for (QQuickItem *cell : content->childItems()) {
        // Children without a valid `photo` are not cells. A partly visible cell counts, one that
        // only touches an edge does not: with top at 300, a 100-point cell at y = 200 ends at 300
        // and is skipped, one at y = 250 is counted.
        if (!cell->property("photo").isValid() || cell->y() + cell->height() <= top || cell->y() >= bottom)
            continue;
        ++cells;
        auto *thumbnail = cell->findChild<QObject *>(QStringLiteral("cellThumbnail"));
        auto *item = thumbnail ? thumbnail->property("item").value<QObject *>() : nullptr;
        // A missing thumbnail object or a null `item` counts as not filled yet. The loop still
        // goes on, because the fling needs the complete number of cells.
        if (!item || !item->property("hasImage").toBool())
            full = false;
    }
    if (onScreen)
        *onScreen = cells;
    // A grid that has no cells yet must not pass for a full screen.
    return full && cells > 0;
}

constexpr char windowQml[] = R"(
import QtQuick
import Pelorin
AppWindow {
    visible: true
    HomeView { objectName: "home"; anchors.fill: parent }
}
)";

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir freshCache;
    // The environment has to be set before the application object and the library exist, since
    // they may look up their folders early. That is before the option parser runs, hence the raw
    // argv; `cacheOption` below only makes the parser accept --cache and list it in the help.
    BenchPhotos::useCacheDirectory(argc, argv, freshCache);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    QGuiApplication app(argc, argv);
    AppIdentity::apply();
    QCommandLineParser parser;
    QCommandLineOption cacheOption(QStringLiteral("cache"), QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("DIR"));
    QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("window size"), QStringLiteral("WxH"), QStringLiteral("1024x1366"));
    QCommandLineOption speedOption(QStringLiteral("speed"), QStringLiteral("fling speed"), QStringLiteral("PT/S"), QStringLiteral("6000"));
    parser.addOptions({cacheOption, sizeOption, speedOption});
    parser.process(app);
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const double speed = parser.value(speedOption).toDouble();

    const QString root = BenchPhotos::ensureLibrary();
    LibraryConfiguration configuration;
    configuration.rootPath = root;
    configuration.indexDirectory = BenchPhotos::baseDirectory() + QStringLiteral("/index-window");
    configuration.settingsFile = config.filePath(QStringLiteral("library.ini"));
    auto library = PhotoLibrary::create(configuration);
    library->setAuthorization(true);
    LibraryAccess::shared()->install(library);
    // The index is warm in every run: its own first run builds it.
    library->reloadBlocking();

    GuiEnvironment::prepare();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData(windowQml);
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    window->resize(size.value(0).toInt(), size.value(1).toInt());

    QString renderer = QStringLiteral("unknown");
    // The OpenGL context is current only on the thread that emits this signal, so the slot must
    // run there directly. Under another graphics API there is no current context and the name
    // stays "unknown".
    QObject::connect(window, &QQuickWindow::sceneGraphInitialized, window, [&renderer] {
        if (auto *context = QOpenGLContext::currentContext()) {
            auto *gl = context->functions();
            renderer = QStringLiteral("OpenGL: %1 (%2)")
                           .arg(QString::fromLatin1(reinterpret_cast<const char *>(gl->glGetString(GL_RENDERER))),
                                QString::fromLatin1(reinterpret_cast<const char *>(gl->glGetString(GL_VERSION))));
        }
    }, Qt::DirectConnection);

    // Frame times: swaps on the render thread, GUI-thread CPU per animation tick.
    std::vector<qint64> swaps(100000);
    // frameSwapped may come from a render thread while the GUI thread switches `recording` and
    // reads the count, so both are atomic.
    std::atomic<size_t> swapCount{0};
    std::atomic<bool> recording{false};
    QElapsedTimer clock;
    clock.start();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!recording.load())
            return;
        // The count goes on past the end of `swaps`, where frames are no longer stored; whoever
        // reads it must clamp it to the vector's size, as `frames` does.
        const size_t n = swapCount.fetch_add(1);
        if (n < swaps.size())
            swaps[n] = clock.nsecsElapsed();
    }, Qt::DirectConnection);

    QQuickItem *home = findItem(window->contentItem(), QStringLiteral("home"));
    std::fprintf(stdout, "library: %s\n", qPrintable(root));

    // Settle, then the empty window's memory.
    QEventLoop settle;
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    // Hands freed heap pages back to the system, so that the reading shows memory in use and not
    // what the allocator keeps. It comes before each of the three readings to keep them
    // comparable.
    malloc_trim(0);
    const qint64 emptyWindowKiB = residentKiB();

    // The tap.
    const qint64 tapAt = clock.nsecsElapsed();
    home->setProperty("choosingPhotos", true);
    QPointer<QQuickItem> grid;   // the picker may rebuild it while it opens
    int onScreen = 0;
    qint64 fullAt = 0;
    QEventLoop waitFull;
    QTimer poll;
    // Disconnected once full: the fling's frames must not move the moment the screen filled.
    const auto watch = QObject::connect(window, &QQuickWindow::afterAnimating, &waitFull, [&] {
        if (fullAt)
            return;
        // The QPointer turns null when the picker destroys its grid, and the next frame then looks
        // for the new one.
        if (!grid)
            grid = findItem(window->contentItem(), QStringLiteral("photoGrid"));
        if (grid && screenFull(grid, &onScreen)) {
            // afterAnimating comes on the GUI thread before the scene graph is synchronised, so
            // this is the moment the pictures are ready to be drawn, not the moment the frame is
            // swapped. A value other than 0 also marks success once the loop has ended.
            fullAt = clock.nsecsElapsed();
            waitFull.quit();
        }
    });
    // Gives up after 20 seconds; `fullAt` is then still 0, which is how the code after the loop
    // tells a timeout from success.
    QTimer::singleShot(20000, &waitFull, &QEventLoop::quit);
    // Frames are only made while something changes; keep them coming while waiting.
    poll.setInterval(4);
    QObject::connect(&poll, &QTimer::timeout, window, &QQuickWindow::update);
    poll.start();
    waitFull.exec();
    QObject::disconnect(watch);
    poll.stop();
    if (!fullAt) {
        std::fprintf(stdout, "the picker never showed a full screen of thumbnails\n");
        return 1;
    }
    auto *model = qobject_cast<PhotoPickerModel *>(grid->property("pickerModel").value<QObject *>());

    // The fling: contentY moves at `speed` points per second from the top to the bottom.
    const qreal end = grid->property("contentHeight").toReal() - grid->height();
    std::vector<double> guiFrameMs;
    int maxPending = 0;
    int maxOnScreen = 0;
    qint64 flingStart = 0;
    qint64 lastCpu = 0;
    QEventLoop fling;
    recording = true;
    auto tick = QObject::connect(window, &QQuickWindow::afterAnimating, &fling, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNanoseconds();
        // The first tick only sets the starting time and the CPU baseline, so there is one CPU
        // value fewer than ticks. Each value covers everything the GUI thread did since the tick
        // before, not just this handler.
        if (!flingStart) {
            flingStart = now;
        } else {
            guiFrameMs.push_back(double(cpu - lastCpu) / 1e6);
        }
        lastCpu = cpu;
        // The position follows the clock and not the number of frames: at 6,000 points per second
        // a 16 ms frame moves 96 points and a 50 ms one 300. Slow frames thus make the fling
        // coarser, not longer.
        const qreal y = std::min(end, speed * double(now - flingStart) / 1e9);
        grid->setProperty("contentY", y);
        int cells = 0;
        screenFull(grid, &cells);
        maxOnScreen = std::max(maxOnScreen, cells);
        if (model)
            maxPending = std::max(maxPending, int(model->pendingSizeRequests().size()));
        if (y >= end)
            fling.quit();
        // Asks for the next frame, and with it the next tick; without this the fling could stall.
        window->update();
    });
    window->update();
    fling.exec();
    recording = false;
    // Later frames would otherwise go on setting contentY and call into locals meant for the fling
    // alone.
    QObject::disconnect(tick);
    const qint64 flingEnd = clock.nsecsElapsed();

    std::vector<double> intervals;
    const size_t frames = std::min(swapCount.load(), swaps.size());
    // Starts at the second swap, because n swaps have n - 1 intervals between them.
    for (size_t i = 1; i < frames; ++i)
        intervals.push_back(double(swaps[i] - swaps[i - 1]) / 1e6);

    // Gives the look-ups still under way time to finish, so that what is pending afterwards is
    // pending at rest. In the two counts below, -1 means the grid had no picker model.
    QEventLoop rest;
    QTimer::singleShot(1500, &rest, &QEventLoop::quit);
    rest.exec();
    const int pendingAtBottom = model ? int(model->pendingSizeRequests().size()) : -1;
    const int sizesKnown = model ? int(model->sizes().size()) : -1;
    malloc_trim(0);
    const qint64 scrolledKiB = residentKiB();

    home->setProperty("choosingPhotos", false);
    QEventLoop close;
    QTimer::singleShot(2000, &close, &QEventLoop::quit);
    close.exec();
    // Objects the QML engine held may go only after a garbage collection and the delivery of their
    // deferred deletes, so both are forced, in this order, before the last reading.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTimer::singleShot(1000, &close, &QEventLoop::quit);
    close.exec();
    malloc_trim(0);
    const qint64 closedKiB = residentKiB();

    std::fprintf(stdout, "renderer: %s, %s render loop, window %sx%s\n", qPrintable(renderer),
                 qEnvironmentVariableIsSet("QSG_RENDER_LOOP") ? qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP")) : "default",
                 qPrintable(size.value(0)), qPrintable(size.value(1)));
    std::fprintf(stdout, "tap to a full screen of thumbnails: %.0f ms (%d cells)\n", double(fullAt - tapAt) / 1e6, onScreen);
    std::fprintf(stdout, "fling over %.0f points in %.2f s: %zu frames, frame time median %.1f ms, p99 %.1f ms, max %.1f ms\n",
                 double(end), double(flingEnd - flingStart) / 1e9, frames, percentile(intervals, 0.5),
                 percentile(intervals, 0.99), percentile(intervals, 1.0));
    std::fprintf(stdout, "GUI thread CPU per frame: median %.1f ms, p99 %.1f ms\n", percentile(guiFrameMs, 0.5),
                 percentile(guiFrameMs, 0.99));
    std::fprintf(stdout, "size look-ups: at most %d pending (at most %d cells on screen), %d pending at rest, %d sizes known\n",
                 maxPending, maxOnScreen, pendingAtBottom, sizesKnown);
    // Each figure is cut down to whole MB by itself, so the growth can differ by one from the
    // printed values: 154,500 and 308,300 KiB show as 150 and 301, their difference as +150.
    std::fprintf(stdout, "resident memory: empty window %lld MB, after scrolling the library %lld MB (+%lld), after closing %lld MB\n",
                 emptyWindowKiB / 1024, scrolledKiB / 1024, (scrolledKiB - emptyWindowKiB) / 1024, closedKiB / 1024);
    return 0;
}
