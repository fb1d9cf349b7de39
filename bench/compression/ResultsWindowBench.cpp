// The results screen over 500 photos in a real window: resident memory with the window empty,
// with the compression screen, once the results have settled, and after scrolling the results
// grid from top to bottom and back; and which thumbnails were decoded, at which sizes and DCT
// scales, for how many of the tiles, and how many requests were cancelled. Last, a fling to the
// bottom by the clock, and how long the tiles it lands on wait for their pictures.
//
//   bench_results_window [--library DIR] [--size WxH] [--speed POINTS_PER_SECOND] [--fling POINTS_PER_SECOND]
//                        [--cache DIR]
//
// Without --library it makes (once, under PELORIN_BENCH_DIR, default bench/out/results) 500
// JPEGs: every tenth 4000 × 3000, the others 1600 × 1200. DIR of --cache becomes
// XDG_CACHE_HOME (the shared thumbnails); without it an empty one, so every thumbnail is
// decoded at least once. Run it under xvfb-run (see README.md beside this folder).

#include "bench/compression/WindowPhotos.h"
#include "bench/picker/BenchPhotos.h"
#include "components/ItemSearch.h"
#include "components/PhotoThumbnailImage.h"
#include "core/assets/PHPhotoAsset.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/ImageManager.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/services/GuiEnvironment.h"
#include "screens/compression/CompressionSession.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QBuffer>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <vector>

// Takes one window through four phases, with memory read from the process status along the way:
// opening the compression screen, the run, a scroll down the results and back, and a fling to the
// bottom. The image manager's observer puts its reports in a shared log, which files them under
// the phase number set at the time of the answer. So main lets the decoding settle before it
// raises the number, or late answers would count for the next phase. The waits run a nested event
// loop that polls a condition and gives up silently after a time limit, so what has to be there is
// tested again afterwards. The figures are printed together at the end.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

namespace {

constexpr int photoCount = 500;
// With n counted from 0, photos 0, 10, 20 and so on are large: 50 of the 500.
constexpr int largeEvery = 10;
constexpr QSize largeSize(4000, 3000);
constexpr QSize mediumSize(1600, 1200);
// Tells the grid's tiles from other image users: a request with exactly this target counts as a
// tile's, and a different target goes to the "other" lines. If the tiles ask for another size,
// this has to follow.
constexpr QSize tileRequest(480, 480);

// The field is given with its colon. From "VmRSS:   204800 kB" the name is cut off, the rest
// trimmed and split at the space, which leaves 204800. The answer is -1 when the status cannot be
// opened or has no such line.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}
qint64 residentKiB() { return statusKiB("VmRSS:"); }
// The high-water mark since the process started. It does not fall when memory is given back, so it
// cannot show the peak of a later phase alone.
qint64 peakResidentKiB() { return statusKiB("VmHWM:"); }

// A camera-like picture stored at quality 92: a copy at 0.8 comes out smaller.
QByteArray cameraLikeJpeg(QSize size, int seed)
{
    // The same size and seed are meant to name one picture; the callers use seeds 0 to 3 for the
    // large ones and 100 to 107 for the medium ones, so no seed serves both sizes.
    const QImage image = BenchPhotos::cameraLikeImage(size, seed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    if (!writer.write(image))
        qFatal("cannot encode a benchmark photo");
    return bytes;
}

// A few distinct pictures of each size, written as 500 files a minute apart: decoding costs
// the same whatever the picture, and every file has its own thumbnails.
QString ensurePhotos()
{
    // Made absolute because the default is relative to the folder the program is started in.
    const QString root = QDir(qEnvironmentVariable("PELORIN_BENCH_DIR", QStringLiteral("bench/out/results"))).absolutePath()
        + QStringLiteral("/photos500");
    // The marker is created after the last photo, so a run broken off halfway leaves none and the
    // next one starts over. A finished folder is reused as it is: after a change to the counts,
    // sizes or quality above it has to be deleted by hand.
    const QString done = root + QStringLiteral("/.complete");
    if (QFile::exists(done))
        return root;
    std::fprintf(stderr, "making %d photos under %s\n", photoCount, qPrintable(root));
    // Clears what an unfinished run left, so that no stray file adds to the count.
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    // Encoded once and kept in memory: 12 encodings serve 500 files.
    QList<QByteArray> large, medium;
    for (int seed = 0; seed < 4; ++seed)
        large.append(cameraLikeJpeg(largeSize, seed));
    for (int seed = 0; seed < 8; ++seed)
        medium.append(cameraLikeJpeg(mediumSize, 100 + seed));
    const QDateTime newest = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    for (int n = 0; n < photoCount; ++n) {
        const bool isLarge = n % largeEvery == 0;
        // The large ones are picked by their own running number: n = 130 is large number 13, and
        // 13 % 4 gives picture 1. With n itself the multiples of 10 would only reach pictures 0
        // and 2. A medium one such as n = 13 takes 13 % 8, picture 5.
        const QByteArray &bytes = isLarge ? large[(n / largeEvery) % large.size()] : medium[n % medium.size()];
        QFile file(root + QStringLiteral("/IMG_%1.jpg").arg(n + 1, 4, 10, QLatin1Char('0')));
        // The time is set last and while the file is still open, as setFileTime needs an open
        // file. File n is n minutes older than the first, so IMG_0500 is 8 h 19 min older than
        // IMG_0001 and newest first is also the order of the names.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
            || !file.setFileTime(newest.addSecs(-60 * n), QFileDevice::FileModificationTime))
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    QFile marker(done);
    if (!marker.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(done));
    return root;
}

// Every answered image request, tagged with the phase it was answered in.
struct RequestLog
{
    // Guards reports and sinceLast. The phase is atomic instead, because main changes it without
    // taking the lock.
    std::mutex mutex;
    std::vector<std::pair<int, ImageRequestReport>> reports;
    // 0 until the compression screen has settled, 1 for the run, 2 for the scroll, 3 for the
    // fling. printPhase is called with the same numbers.
    std::atomic<int> phase{0};
    // Not valid until the first answer has come.
    QElapsedTimer sinceLast;

    void add(const ImageRequestReport &report)
    {
        std::lock_guard lock(mutex);
        // The phase is read when the answer comes, not when the request was made.
        reports.emplace_back(phase.load(), report);
        sinceLast.restart();
    }
    qint64 quietMs()
    {
        std::lock_guard lock(mutex);
        // Before the first answer the log counts as quiet for about 12 days, so a wait for quiet
        // does not run to its limit when nothing was asked for.
        return sinceLast.isValid() ? sinceLast.elapsed() : 1 << 30;
    }
};

// A real event loop, not processEvents(): deferred deletions (the delegates leaving the grid)
// only happen in one.
void runEventsUntil(const std::function<bool()> &done, int timeoutMs)
{
    // A condition that holds already returns without running any events.
    if (done())
        return;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    // The condition is looked at every 20 ms, so a time taken after such a wait can be about that
    // much too long.
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Running out of time ends the loop just as success does, and the caller is not told which
        // it was. The captured locals stay alive because exec() returns only after the loop has
        // quit.
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
}

// Nothing decoding, nothing answered for a second.
void settle(RequestLog &log)
{
    // Idle threads alone are not enough, since a moment between two pieces of work looks the same;
    // the quiet second covers it. After two minutes the wait ends whatever is still going on.
    runEventsUntil([&] { return imaging::workThreads()->activeThreadCount() == 0 && log.quietMs() > 1000; }, 120000);
}

// The content item can hold children that are not tiles; a valid "index" property marks those that
// are. Neither position nor visibility is looked at, so tiles kept outside the view count too.
int tilesAlive(QQuickItem *grid)
{
    auto *content = grid->property("contentItem").value<QQuickItem *>();
    int alive = 0;
    for (QQuickItem *cell : content->childItems()) {
        if (cell->property("index").isValid())
            ++alive;
    }
    return alive;
}

// Tiles in the grid's view, and how many of them show their picture.
std::pair<int, int> tilesInViewShowing(QQuickItem *grid)
{
    auto *content = grid->property("contentItem").value<QQuickItem *>();
    const qreal top = grid->property("contentY").toReal();
    // Tiles are placed in the content item's coordinates, where the view spans contentY to
    // contentY plus the grid's height.
    const qreal bottom = top + grid->height();
    int inView = 0, showing = 0;
    for (QQuickItem *cell : content->childItems()) {
        // A tile that only touches an edge is out: with the view starting at 1000, one at 800 that
        // is 200 high ends at 1000 and is skipped, while one at 801 counts.
        if (!cell->property("index").isValid() || !cell->isVisible() || cell->y() + cell->height() <= top || cell->y() >= bottom)
            continue;
        ++inView;
        auto *image = cell->findChild<PhotoThumbnailImage *>(QStringLiteral("tileImage"));
        // A tile whose image item is not found counts as in view but not showing, so the wait for
        // the landing goes on.
        showing += image && image->hasImage() ? 1 : 0;
    }
    return {inView, showing};
}

// Sorts one phase's reports into tile requests, counted by their answer, and others, counted by
// their sizes. The lock is held to the end because an answer added meanwhile could move the
// vector's storage under the loop.
void printPhase(RequestLog &log, int phase, const char *title)
{
    std::lock_guard lock(log.mutex);
    // Decodes of requests cancelled while they decoded are in `decoded` and `wasted` both.
    int decoded = 0, cached = 0, failed = 0, cancelled = 0, wasted = 0, fullSize = 0, otherRequests = 0;
    // A photo asked for again, for instance when its tile is made a second time, is counted once
    // here but twice among the requests.
    QSet<QString> tilePaths;
    // (picture, decoded) → count, for the tiles' requests.
    QMap<QString, int> sizes;
    QMap<QString, int> others;
    for (const auto &[at, report] : log.reports) {
        if (at != phase)
            continue;
        if (report.target != tileRequest) {
            ++otherRequests;
            // Nothing was decoded for these, so they are listed by target alone.
            if (report.answer == ImageRequestReport::Answer::Cancelled) {
                others[QStringLiteral("target %1x%2: cancelled before decoding").arg(report.target.width()).arg(report.target.height())] += 1;
                continue;
            }
            others[QStringLiteral("target %1x%2: %3x%4 -> %5x%6")
                       .arg(report.target.width()).arg(report.target.height())
                       .arg(report.picture.width()).arg(report.picture.height())
                       .arg(report.decoded.width()).arg(report.decoded.height())] += 1;
            continue;
        }
        // A report without a path still counts as a request but names no photo.
        if (!report.path.isEmpty())
            tilePaths.insert(report.path);
        switch (report.answer) {
        case ImageRequestReport::Answer::Cached:
            ++cached;
            break;
        case ImageRequestReport::Answer::Failed:
            ++failed;
            break;
        case ImageRequestReport::Answer::Cancelled:
            ++cancelled;
            break;
        case ImageRequestReport::Answer::Decoded: {
            ++decoded;
            wasted += report.cancelled ? 1 : 0;
            // The decoder gave the whole picture, with nothing saved by scaling down.
            if (report.decoded == report.picture)
                ++fullSize;
            // JPEG decoders can scale by eighths while they decode. 4000 wide decoded to 1000 is 8
            // * 1000 / 4000 = 2, printed as 2/8; rounding absorbs the odd pixel of widths that do
            // not divide evenly. The lower bound of 1 keeps an unknown width of 0 from dividing by
            // zero.
            const int eighths = int(std::lround(8.0 * report.decoded.width() / std::max(1, report.picture.width())));
            sizes[QStringLiteral("%1x%2 -> %3x%4 (%5/8)")
                      .arg(report.picture.width()).arg(report.picture.height())
                      .arg(report.decoded.width()).arg(report.decoded.height())
                      .arg(eighths)] += 1;
            break;
        }
        }
    }
    // The sum leaves out `wasted`, as those are already among the decoded.
    std::printf("%s: tile requests (480 x 480): %d in all: %d decoded (%d of them cancelled while decoding), "
                "%d from the thumbnail cache, %d failed, %d cancelled before decoding; "
                "%lld distinct photos; %d full-size decodes; other image requests: %d\n",
                title, decoded + cached + failed + cancelled, decoded, wasted, cached, failed, cancelled,
                static_cast<long long>(tilePaths.size()), fullSize, otherRequests);
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        std::printf("    %s: %d\n", qPrintable(it.key()), it.value());
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        std::printf("    other: %s: %d\n", qPrintable(it.key()), it.value());
}

// The Loader stays inactive until main sets showsCover, so the empty window can be measured before
// the compression screen is built in it.
constexpr char windowQml[] = R"(
import QtQuick
import Pelorin
AppWindow {
    id: window
    property var photos
    property bool showsCover: false
    visible: true
    Loader {
        anchors.fill: parent
        active: window.showsCover
        sourceComponent: CompressionCover { assets: window.photos }
    }
})";

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir freshCache;
    // Done before the application object exists, which is why the arguments are handed over raw
    // and not through the parser.
    BenchPhotos::useCacheDirectory(argc, argv, freshCache);

    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption libraryOption(QStringLiteral("library"), QStringLiteral("Folder of photos."), QStringLiteral("DIR"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size."), QStringLiteral("WxH"),
                                        QStringLiteral("1024x1366"));
    const QCommandLineOption speedOption(QStringLiteral("speed"), QStringLiteral("Scrolling speed."), QStringLiteral("PT/S"),
                                         QStringLiteral("3000"));
    const QCommandLineOption flingOption(QStringLiteral("fling"), QStringLiteral("Fling speed, by the clock."), QStringLiteral("PT/S"),
                                         QStringLiteral("20000"));
    // Declared so that the parser accepts it, and asked about again before the fling; its value is
    // not read from here.
    const QCommandLineOption cacheOption(QStringLiteral("cache"), QStringLiteral("XDG_CACHE_HOME."), QStringLiteral("DIR"));
    const QCommandLineOption stopOption(QStringLiteral("stop-after"), QStringLiteral("Stop after a phase: screen (for a memory profiler)."),
                                        QStringLiteral("PHASE"));
    parser.addOptions({libraryOption, sizeOption, speedOption, flingOption, cacheOption, stopOption});
    parser.addHelpOption();
    parser.process(app);
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    // Text that is not a number gives 0, and at speed 0 the scroll would never reach the bottom.
    // The minimum of 100 keeps both movements going.
    const double speed = std::max(100.0, parser.value(speedOption).toDouble());
    const double fling = std::max(100.0, parser.value(flingOption).toDouble());
    const QString root = parser.isSet(libraryOption) ? parser.value(libraryOption) : ensurePhotos();

    RequestLog log;
    // Set before the window exists, so that the compression screen's own requests are logged too,
    // as phase 0.
    ImageManager::setRequestObserver([&log](const ImageRequestReport &report) { log.add(report); });

    GuiEnvironment::prepare();
    // The index and the access answer go to a new folder, so nothing from an earlier run shortens
    // or changes this one.
    QTemporaryDir state;
    auto library = PhotoLibrary::create(LibraryConfiguration{root, {}, state.filePath(QStringLiteral("index")),
                                                             state.filePath(QStringLiteral("access.ini"))});
    library->setAuthorization(true);
    // The photos are fetched on the next line, so the load has to be finished here.
    library->reloadBlocking();
    // Owns the photo objects the window shows. It is declared before the engine and the root
    // object, so it is destroyed after them and QML is not left with dangling pointers.
    const WindowPhotos windowPhotos(*library);
    const QList<QObject *> &photos = windowPhotos.objects;
    std::printf("library: %s, %lld photos\n", qPrintable(root), static_cast<long long>(photos.size()));
    const qint64 beforeWindowKiB = residentKiB();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(windowQml, QUrl(QStringLiteral("file:///bench.qml")));
    // The photos are given at creation, so bindings find them the first time they are evaluated.
    std::unique_ptr<QObject> rootObject(component.createWithInitialProperties({{QStringLiteral("photos"), QVariant::fromValue(photos)}}));
    // The cast also gives null when creation failed and there is no object, so one test covers
    // both cases.
    auto *window = qobject_cast<QQuickWindow *>(rootObject.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    window->resize(size.value(0).toInt(), size.value(1).toInt());
    QString renderer = QStringLiteral("unknown");
    // Connected before the event loop first runs. The signal can come from the render thread, and
    // the direct connection runs the lambda there; the name is not printed until the end.
    QObject::connect(window, &QQuickWindow::sceneGraphInitialized, window, [&] {
        switch (window->rendererInterface()->graphicsApi()) {
        case QSGRendererInterface::Software:
            renderer = QStringLiteral("Qt Quick software renderer");
            break;
        case QSGRendererInterface::OpenGL:
            renderer = QStringLiteral("OpenGL (RHI)");
            break;
        default:
            renderer = QStringLiteral("graphics API %1").arg(int(window->rendererInterface()->graphicsApi()));
        }
    }, Qt::DirectConnection);

    // The empty window, then the compression screen over the photos.
    runEventsUntil([] { return false; }, 2000);
    // The baseline for the "+" figures in the report.
    const qint64 emptyWindowKiB = residentKiB();
    std::fprintf(stderr, "empty window: %.0f MB\n", emptyWindowKiB / 1024.0);
    window->setProperty("showsCover", true);
    CompressionModel *model = nullptr;
    runEventsUntil([&] {
        // The session turns up somewhere below the window once the Loader has built the screen, so
        // the search is repeated at each poll.
        auto *session = window->findChild<CompressionSession *>();
        model = session ? session->model() : nullptr;
        return model != nullptr;
    }, 10000);
    if (!model) {
        std::fprintf(stderr, "no compression screen\n");
        return 1;
    }
    settle(log);
    const qint64 compressionScreenKiB = residentKiB();
    std::fprintf(stderr, "compression screen: %.0f MB\n", compressionScreenKiB / 1024.0);
    if (parser.value(stopOption) == QLatin1String("screen")) {
        printPhase(log, 0, "compression screen");
        return 0;
    }

    // The run, until the results have settled and their thumbnails have come.
    log.phase = 1;
    QElapsedTimer clock;
    clock.start();
    model->compress();
    QObject::connect(model, &CompressionModel::progressChanged, model, [&] {
        const int done = int(model->outcomeList()->count());
        if (done % 50 == 0)
            std::fprintf(stderr, "%d of %d compressed, %.0f s, %.0f MB resident\n", done, model->assetCount(),
                         clock.nsecsElapsed() / 1e9, residentKiB() / 1024.0);
    });
    QQuickItem *results = nullptr;
    runEventsUntil([&] {
        // Searched for until the results screen exists; from then on the pointer is kept and only
        // its property is read.
        if (!results)
            results = findItemNamed(window->contentItem(), QStringLiteral("resultsScreen"));
        return results && results->property("settled").toBool();
    }, 30 * 60 * 1000);
    if (!results || !results->property("settled").toBool()) {
        std::fprintf(stderr, "the results never settled\n");
        return 1;
    }
    // Taken before the next settle, so it covers the compression and the results screen settling
    // but not the wait for the last thumbnails.
    const double runSeconds = clock.nsecsElapsed() / 1e9;
    std::fprintf(stderr, "results settled: %.0f MB\n", residentKiB() / 1024.0);
    // The mark covers everything since the start, including the making of the photos if this
    // process did that. It is read before the scroll, whose peak is sampled separately.
    const qint64 runPeakKiB = peakResidentKiB();
    settle(log);
    auto *grid = findItemNamed(results, QStringLiteral("resultsGrid"));
    if (!grid)
        return 1;
    const int tilesAfterSettle = tilesAlive(grid);
    const qint64 settledKiB = residentKiB();

    // Down the grid and back up at `speed` points a second, a step per 16 ms.
    log.phase = 2;
    // The ends of contentY, margins included. With originY 0, margins 20 and 30, content 5000 high
    // and a grid of 1000, it runs from -20 to 4030. The fling uses the same two ends.
    const qreal top = grid->property("originY").toReal() - grid->property("topMargin").toReal();
    const qreal bottom = grid->property("originY").toReal() + grid->property("contentHeight").toReal()
        + grid->property("bottomMargin").toReal() - grid->height();
    qreal y = grid->property("contentY").toReal();
    int direction = 1, mostTilesAlive = 0;
    qint64 scrollPeakKiB = 0;
    bool scrolled = false;
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    step.setInterval(16);
    QObject::connect(&step, &QTimer::timeout, [&] {
        // At 3000 points a second a tick moves 48 points. The step is fixed, so a late tick makes
        // the scroll take longer and does not make it jump further.
        y += direction * speed * 0.016;
        // The position is clamped at both ends before it is set. A grid shorter than its view has
        // its bottom end above the top one and still finishes, by turning on one tick and stopping
        // on the next.
        if (direction > 0 && y >= bottom) {
            y = bottom;
            direction = -1;
        } else if (direction < 0 && y <= top) {
            y = top;
            scrolled = true;
            step.stop();
        }
        grid->setProperty("contentY", y);
        // Sampled once a tick, right after the move; a short peak between two ticks can be missed.
        mostTilesAlive = std::max(mostTilesAlive, tilesAlive(grid));
        scrollPeakKiB = std::max(scrollPeakKiB, residentKiB());
    });
    clock.restart();
    step.start();
    runEventsUntil([&] { return scrolled; }, 10 * 60 * 1000);
    const double scrollSeconds = clock.nsecsElapsed() / 1e9;
    settle(log);
    const qint64 scrolledKiB = residentKiB();
    // Hands free heap pages back to the system. The drop from the reading before is memory the
    // allocator was holding, not memory in use.
    malloc_trim(0);
    const qint64 trimmedKiB = residentKiB();

    // A fling from the top to the bottom at `fling` points a second by the clock, as a flick
    // moves: a frame that takes long moves further, so the rows between two frames are passed
    // without their tiles, and the tiles of a frame are gone by the next. Then how long the
    // tiles landed on wait for their pictures, behind whatever the fling left queued.
    log.phase = 3;
    grid->setProperty("contentY", top);
    settle(log);
    // With its own cache folder the fling starts cold, as over photos never shown: every tile it
    // makes asks for a decode.
    if (!parser.isSet(cacheOption))
        QDir(freshCache.filePath(QStringLiteral("thumbnails"))).removeRecursively();
    bool flung = false;
    // Takes the scroll's handler off the timer; otherwise both handlers would move y on each tick.
    QObject::disconnect(&step, nullptr, nullptr, nullptr);
    QObject::connect(&step, &QTimer::timeout, [&] {
        // Worked out from the time passed: at 20000 points a second a 16 ms frame moves 320 points
        // and a 50 ms frame 1000. The last step is cut off at the bottom.
        y = std::min(bottom, top + fling * (clock.nsecsElapsed() / 1e9));
        grid->setProperty("contentY", y);
        if (y >= bottom) {
            flung = true;
            step.stop();
        }
    });
    // Restarted before the timer, because the handler takes its position from this clock.
    clock.restart();
    step.start();
    runEventsUntil([&] { return flung; }, 10 * 60 * 1000);
    const double flingSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    // Counted on arrival, before the event loop gets another chance to deliver pictures.
    const auto landed = tilesInViewShowing(grid);
    runEventsUntil([&] {
        const auto [inView, showing] = tilesInViewShowing(grid);
        // Without the first test a view with no tiles yet would pass as 0 of 0.
        return inView > 0 && showing == inView;
    }, 5 * 60 * 1000);
    const double landingSeconds = clock.nsecsElapsed() / 1e9;
    // Lets the answers still under way be logged before the phases are printed.
    settle(log);

    const auto mb = [](qint64 kib) { return kib / 1024.0; };
    std::printf("renderer: %s; window %dx%d; %d photos (every %dth %dx%d, the others %dx%d unless --library)\n",
                qPrintable(renderer), window->width(), window->height(), model->assetCount(), largeEvery, largeSize.width(),
                largeSize.height(), mediumSize.width(), mediumSize.height());
    std::printf("run: %.1f s, %d smaller\n", runSeconds, int(model->results().size()));
    std::printf("resident memory (MB): before the window %.0f; empty window %.0f; compression screen %.0f; "
                "peak during the run %.0f\n", mb(beforeWindowKiB), mb(emptyWindowKiB), mb(compressionScreenKiB), mb(runPeakKiB));
    std::printf("resident memory (MB): results settled %.0f (+%.0f over the empty window); "
                "peak while scrolling %.0f (+%.0f); after scrolling down and back %.0f (+%.0f); after malloc_trim %.0f (+%.0f)\n",
                mb(settledKiB), mb(settledKiB - emptyWindowKiB), mb(scrollPeakKiB), mb(scrollPeakKiB - emptyWindowKiB),
                mb(scrolledKiB), mb(scrolledKiB - emptyWindowKiB), mb(trimmedKiB), mb(trimmedKiB - emptyWindowKiB));
    std::printf("tiles: %d exist; %d instantiated once settled; at most %d while scrolling (%.0f points down and back in %.1f s)\n",
                model->assetCount(), tilesAfterSettle, mostTilesAlive, 2 * (bottom - top), scrollSeconds);
    // The pair holds tiles in view first and tiles showing second, so it is printed the other way
    // round.
    std::printf("fling: %.0f points in %.2f s; at the bottom %d of %d tiles in view showed their pictures; "
                "all of them %.2f s later\n", bottom - top, flingSeconds, landed.second, landed.first, landingSeconds);
    printPhase(log, 0, "compression screen");
    printPhase(log, 1, "run and settle");
    printPhase(log, 2, "scrolling down and back");
    printPhase(log, 3, "fling to the bottom and landing");
    // The observer refers to the local log, so it is taken out before main returns and the log is
    // gone.
    ImageManager::setRequestObserver({});
    return 0;
}
