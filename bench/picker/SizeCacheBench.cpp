// The photo-size cache as the picker feeds it: one size stored per cell shown, into a cache that
// already holds 1,000, 5,000 or 10,000 sizes (a library's worth after some scrolling). The time
// is the CPU time of the calling thread, which in the window is the GUI thread; `write` is the
// work of one whole write of the file, which the writer thread does.

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/AssetRecord.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QDateTime modified(QDate(2024, 5, 17), QTime(9, 30), Qt::UTC);

QString identifier(int i)
{
    return QStringLiteral("3F2A9C1E:Camera/2024/IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
}

LibraryAsset asset(int i)
{
    auto record = std::make_shared<AssetRecord>();
    record->identifier = identifier(i);
    record->hasModificationDate = true;
    record->modificationMSecs = modified.addSecs(i).toMSecsSinceEpoch();
    return LibraryAsset(record, {});
}

// A cache file of `count` sizes, written directly (storing them one by one would take long).
QUrl cacheFileOf(const QTemporaryDir &dir, int count)
{
    std::vector<QString> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(identifier(i));
    std::sort(keys.begin(), keys.end());
    QJsonObject object;
    for (int i = 0; i < count; ++i) {
        const AssetCacheInfo info{keys[size_t(i)], modified.addSecs(i), 2'000'000 + i * 37};
        object.insert(keys[size_t(i)], info.toJson());
    }
    const QString path = dir.filePath(QStringLiteral("cache-%1.json").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return QUrl::fromLocalFile(path);
}

// One size stored, over and over, for photos the cache already knows (so it keeps its size).
void store(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    AssetsFileSizeCacheManager cache(cacheFileOf(dir, count));
    std::vector<LibraryAsset> assets;
    for (int i = 0; i < 64; ++i)
        assets.push_back(asset(i * (count / 64)));
    qint64 size = 3'000'000;
    size_t next = 0;
    for (auto _ : state) {
        cache.store(assets[next], ++size);
        next = (next + 1) % assets.size();
    }
    state.counters["entries"] = double(cache.cache().size());
}

// The first store after a write has taken its copy of the map: that store copies the map for
// itself. At most once per write interval.
void storeAfterWrite(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    AssetsFileSizeCacheManager cache(cacheFileOf(dir, count));
    const LibraryAsset photo = asset(count / 2);
    qint64 size = 3'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        cache.flush();
        const QHash<QString, AssetCacheInfo> writersCopy = cache.cache();
        state.ResumeTiming();
        cache.store(photo, ++size);
    }
}

// One whole write of the file (encoding and replacing it): the writer thread's work per write.
void write(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    AssetsFileSizeCacheManager cache(cacheFileOf(dir, count));
    const LibraryAsset photo = asset(count / 2);
    qint64 size = 3'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        cache.store(photo, ++size);
        state.ResumeTiming();
        cache.flush();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("sizeCache/store", store)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
    // A write (untimed) before every iteration: a fixed count keeps the run short.
    benchmark::RegisterBenchmark("sizeCache/storeAfterWrite", storeAfterWrite)
        ->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(40)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sizeCache/write", write)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(40)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
