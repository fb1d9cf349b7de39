// Times what the photo picker does against the folder library: listing every photo newest first
// (cold: no index; warm: index present), the memory that costs, and grid thumbnails of camera
// photos (one at a time, a screenful at once, and a screenful again from the thumbnail cache).
//
//   bench_library list DIR            listing, cold and warm
//   bench_library memory DIR          memory held by a listing, in a fresh process
//   bench_library thumbs DIR [N]      thumbnails of the photos in DIR (N rounds of one)
//   bench_library cached DIR          reading the thumbnail cache alone, one thread, per thumbnail

#include "core/assets/PHPhotoAsset.h"
#include "platform/imaging/ImageDecoder.h"
#include "platform/photolibrary/ImageManager.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/photolibrary/SharedThumbnails.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

QTextStream out(stdout);

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// CPU time of the whole process, in milliseconds: unlike wall time, not inflated by other
// programs competing for the two cores.
double processCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Runs the event loop until `done` holds, sleeping between events (every answer is one), so the
// waiting thread takes no core from the work measured.
void spin(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::shared_ptr<PhotoLibrary> libraryAt(const QString &dir, const QString &indexDir)
{
    auto library = PhotoLibrary::create(LibraryConfiguration{dir, {}, indexDir, indexDir + QStringLiteral("/access.ini")});
    library->setAuthorization(true);
    return library;
}

// What the picker's load does: check access, load, fetch every image newest first, and wrap
// each photo in its asset object.
double listOnce(const QString &dir, const QString &indexDir, qsizetype *count, std::vector<std::shared_ptr<PHPhotoAsset>> *keep)
{
    QElapsedTimer timer;
    timer.start();
    auto library = libraryAt(dir, indexDir);
    bool loaded = false;
    if (library->authorizationStatus() == AuthorizationStatus::Authorized) {
        auto reload = [](std::shared_ptr<PhotoLibrary> l, bool *flag) -> QCoro::Task<void> {
            co_await l->reload();
            *flag = true;
        };
        reload(library, &loaded);
        spin([&] { return loaded; });
    }
    const auto photos = library->fetchAssets(FetchOptions::imagesNewestFirst());
    std::vector<std::shared_ptr<PHPhotoAsset>> assets;
    assets.reserve(size_t(photos.count()));
    for (const LibraryAsset &asset : photos)
        assets.push_back(std::make_shared<PHPhotoAsset>(asset));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *count = photos.count();
    if (keep)
        *keep = std::move(assets);
    return ms;
}

// In a fresh process: what holding a listed library costs above the empty process.
int memory(const QString &dir)
{
    QTemporaryDir index;
    qsizetype count = 0;
    listOnce(dir, index.path(), &count, nullptr);   // builds the index, as any earlier launch did
    const qint64 before = residentKiB();
    std::vector<std::shared_ptr<PHPhotoAsset>> kept;
    listOnce(dir, index.path(), &count, &kept);
    const qint64 after = residentKiB();
    out << "memory: " << before / 1024.0 << " MiB before listing, " << after / 1024.0 << " MiB holding "
        << kept.size() << " listed photos: +" << (after - before) / 1024.0 << " MiB\n";
    return 0;
}

int list(const QString &dir)
{
    QTemporaryDir index;
    qsizetype count = 0;
    QList<double> cold, coldCpu, warm, warmCpu;
    for (int round = 0; round < 5; ++round) {
        QDir(index.path()).removeRecursively();
        QDir().mkpath(index.path());
        double cpu = processCpuMs();
        cold.append(listOnce(dir, index.path(), &count, nullptr));
        coldCpu.append(processCpuMs() - cpu);
        // The access answer survives, the index is gone again for the next cold round.
        for (int i = 0; i < 3; ++i) {
            cpu = processCpuMs();
            warm.append(listOnce(dir, index.path(), &count, nullptr));
            warmCpu.append(processCpuMs() - cpu);
        }
    }
    out << "photos listed: " << count << '\n';
    out << "list cold (no index), median of 5: " << median(cold) << " ms wall, " << median(coldCpu) << " ms cpu\n";
    out << "list warm (index present), median of 15: " << median(warm) << " ms wall, " << median(warmCpu) << " ms cpu\n";

    // Where a warm listing spends its time.
    auto library = libraryAt(dir, index.path());
    QElapsedTimer timer;
    timer.start();
    library->reloadBlocking();
    const double reloadMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const auto photos = library->fetchAssets(FetchOptions::imagesNewestFirst());
    const double fetchMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    std::vector<std::shared_ptr<PHPhotoAsset>> assets;
    for (const LibraryAsset &asset : photos)
        assets.push_back(std::make_shared<PHPhotoAsset>(asset));
    out << "  of which: load " << reloadMs << " ms, fetch " << fetchMs << " ms, asset objects "
        << double(timer.nsecsElapsed()) / 1e6 << " ms\n";
    return 0;
}

QStringList photosIn(const QString &dir)
{
    QStringList files = QDir(dir).entryList(QDir::Files, QDir::Name);
    return files;
}

QString thumbnailCache()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

void clearThumbnailCache()
{
    QFile::remove(thumbnailCache());
    QDir(thumbnailCache()).removeRecursively();
}

// A file where the cache folder would be: nothing is found and nothing can be written back, so
// a measurement holds the thumbnail's own work only.
void blockThumbnailCache()
{
    clearThumbnailCache();
    QFile block(thumbnailCache());
    block.open(QIODevice::WriteOnly);
}

double requestAll(const QList<LibraryAsset> &assets, QSize target, std::optional<ImageRequestOptions> options = std::nullopt)
{
    ImageManager manager;
    int answered = 0;
    QElapsedTimer timer;
    timer.start();
    for (const LibraryAsset &asset : assets) {
        manager.requestImage(asset, target, ContentMode::AspectFill, options,
                             [&answered](const QImage &image, const ImageResultInfo &info) {
                                 if (!info.degraded) {
                                     ++answered;
                                     if (image.isNull())
                                         QTextStream(stderr) << "no image!\n";
                                 }
                             });
    }
    spin([&] { return answered == assets.size(); });
    return double(timer.nsecsElapsed()) / 1e6;
}

QString thumbnailCache();

// Waits until the thumbnails written back (at idle priority, so late on a busy machine) are on
// disk in every size.
void waitForWriteBack(int count)
{
    QElapsedTimer timer;
    timer.start();
    auto filled = [count](const char *size) {
        return QDir(thumbnailCache() + QLatin1Char('/') + QLatin1String(size)).entryList({QStringLiteral("*.png")}, QDir::Files).size() >= count;
    };
    while (!(filled("large") && filled("x-large") && filled("xx-large")) && timer.elapsed() < 120000)
        QThread::msleep(50);
    QThread::msleep(200);
}

// Waits until the thumbnails written back for other programs are on disk.
void settle()
{
    QThread::msleep(1500);
    QCoreApplication::processEvents();
}

int thumbs(const QString &dir, int rounds)
{
    QTemporaryDir index;
    auto library = libraryAt(dir, index.path());
    library->reloadBlocking();
    const QList<LibraryAsset> assets = library->fetchAssets(FetchOptions{}).objects();
    if (assets.isEmpty()) {
        QTextStream(stderr) << "no photos in " << dir << '\n';
        return 1;
    }
    const QSize cell(430, 430);
    out << "photos: " << assets.size() << ", first " << assets.first().pixelWidth() << 'x' << assets.first().pixelHeight()
        << ", target " << cell.width() << 'x' << cell.height() << " aspect fill\n" << Qt::flush;

    QList<double> single;
    QList<double> singleCpu;
    for (int i = 0; i < rounds; ++i) {
        blockThumbnailCache();
        const double cpu = processCpuMs();
        single.append(requestAll({assets.at(i % assets.size())}, cell));
        singleCpu.append(processCpuMs() - cpu);
        settle();
    }
    clearThumbnailCache();
    out << "one thumbnail, nothing cached or written, median of " << rounds << ": " << median(single) << " ms wall, "
        << median(singleCpu) << " ms cpu\n" << Qt::flush;

    // What the picker's grid asks for: a cell-sized square, cropped, whatever is quickest.
    ImageRequestOptions gridCell;
    gridCell.deliveryMode = ImageDeliveryMode::FastFormat;
    gridCell.resizeMode = ImageResizeMode::Exact;
    QList<double> screen, screenCpu, cached, cachedCpu, cells, cellsCpu;
    const int screens = qEnvironmentVariableIntValue("PELORIN_BENCH_SCREENS") > 0 ? qEnvironmentVariableIntValue("PELORIN_BENCH_SCREENS") : 5;
    for (int i = 0; i < screens; ++i) {
        blockThumbnailCache();
        double cpu = processCpuMs();
        screen.append(requestAll(assets.mid(0, 24), cell));
        screenCpu.append(processCpuMs() - cpu);
        // Fill the cache, then ask again.
        clearThumbnailCache();
        requestAll(assets.mid(0, 24), cell);
        waitForWriteBack(24);
        cpu = processCpuMs();
        cached.append(requestAll(assets.mid(0, 24), cell));
        cachedCpu.append(processCpuMs() - cpu);
        cpu = processCpuMs();
        cells.append(requestAll(assets.mid(0, 24), cell, gridCell));
        cellsCpu.append(processCpuMs() - cpu);
    }
    out << "24 thumbnails, nothing cached or written, median of " << screens << ": " << median(screen) << " ms wall, "
        << median(screenCpu) << " ms cpu\n" << Qt::flush;
    out << "24 thumbnails from the thumbnail cache, median of " << screens << ": " << median(cached) << " ms wall, "
        << median(cachedCpu) << " ms cpu\n" << Qt::flush;
    out << "24 exact 430x430 grid cells from the thumbnail cache, median of " << screens << ": " << median(cells) << " ms wall, "
        << median(cellsCpu) << " ms cpu\n" << Qt::flush;
    return 0;
}

// The steps of one grid thumbnail, each on its own.
int steps(const QString &file)
{
    QList<double> decode, decodeCpu, smooth, resample;
    QImage decoded;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        const double cpu = processCpuMs();
        decoded = imaging::decodeCovering(file, QSize(573, 430)).image;
        decodeCpu.append(processCpuMs() - cpu);
        decode.append(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const QImage a = decoded.scaled(QSize(573, 430), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        smooth.append(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const QImage b = imaging::resampled(decoded, QSize(573, 430));
        resample.append(double(t.nsecsElapsed()) / 1e6);
    }
    out << "decoded " << decoded.width() << 'x' << decoded.height() << " format " << int(decoded.format())
        << ": decode " << median(decode) << " ms (cpu " << median(decodeCpu) << " ms), QImage smooth " << median(smooth) << " ms, imaging::resampled "
        << median(resample) << " ms\n";
    return 0;
}

// What one cached grid thumbnail costs to read, current and stale (the photo changed since),
// and what the cache holds, on one thread so the figures are per thumbnail.
int cached(const QString &dir)
{
    clearThumbnailCache();
    const QSize needed(574, 430);   // a 430 aspect-fill cell of a 4:3 photo
    QStringList files;
    QList<qint64> mtimes;
    QList<QSize> pictures;
    QList<double> storeCpu;
    for (const QString &name : photosIn(dir)) {
        const QString file = dir + QLatin1Char('/') + name;
        const imaging::DecodedImage decoded = imaging::decodeCovering(file, needed);
        if (decoded.image.isNull())
            continue;
        const qint64 mtime = QFileInfo(file).lastModified().toSecsSinceEpoch();
        const double start = processCpuMs();
        SharedThumbnails::store(file, mtime, QFileInfo(file).size(), decoded.image, decoded.fullSize);
        storeCpu.append(processCpuMs() - start);
        files.append(file);
        mtimes.append(mtime);
        pictures.append(decoded.fullSize);
    }
    if (files.isEmpty()) {
        QTextStream(stderr) << "no photos in " << dir << '\n';
        return 1;
    }
    for (const char *folder : {"large", "x-large", "xx-large"}) {
        qint64 bytes = 0;
        const QDir cache(thumbnailCache() + QLatin1Char('/') + QLatin1String(folder));
        for (const QFileInfo &info : cache.entryInfoList({QStringLiteral("*.png")}, QDir::Files))
            bytes += info.size();
        out << folder << ": " << bytes / 1024 << " KiB for " << files.size() << " photos\n";
    }
    out << "writing one photo's thumbnails (large, x-large, xx-large), median: " << median(storeCpu) << " ms cpu\n";
    auto round = [&](qint64 shift, QList<double> *wall, QList<double> *cpu) {
        QElapsedTimer timer;
        timer.start();
        const double start = processCpuMs();
        for (qsizetype i = 0; i < files.size(); ++i) {
            bool covers = false;
            const QImage image = SharedThumbnails::find(files.at(i), mtimes.at(i) + shift, needed, &covers, 1.25, pictures.at(i));
            if (image.isNull() == (shift == 0))
                QTextStream(stderr) << "unexpected answer for " << files.at(i) << '\n';
        }
        wall->append(double(timer.nsecsElapsed()) / 1e6 / files.size());
        cpu->append((processCpuMs() - start) / files.size());
    };
    QList<double> wall, cpu, staleWall, staleCpu;
    for (int i = 0; i < 15; ++i) {
        round(0, &wall, &cpu);
        round(1, &staleWall, &staleCpu);
    }
    out << "one cached thumbnail, median of 15 rounds: " << median(wall) << " ms wall, " << median(cpu) << " ms cpu\n";
    out << "one stale cached thumbnail, median of 15 rounds: " << median(staleWall) << " ms wall, " << median(staleCpu)
        << " ms cpu\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The thumbnail cache is emptied between rounds: never the user's own.
    QTemporaryDir caches;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(caches.path()));
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pelorin"));
    QCoreApplication::setApplicationName(QStringLiteral("PelorinBench"));
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("list"))
        return list(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("steps"))
        return steps(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("memory"))
        return memory(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("cached"))
        return cached(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("thumbs"))
        return thumbs(args[2], args.size() >= 4 ? args[3].toInt() : 12);
    QTextStream(stderr) << "usage: bench_library list DIR | thumbs DIR [ROUNDS] | cached DIR\n";
    return 2;
}
