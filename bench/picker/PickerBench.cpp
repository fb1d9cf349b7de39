// The picker model on a 10,000-photo library (a whole warm load with albums, and an album
// switch to 1,000 photos), and the onboarding's demo scan on nine 12-megapixel photos with the
// longest stall of the GUI thread while it runs.

#include "bench/picker/BenchPhotos.h"

#include "core/assets/AssetsFileSizeCacheManager.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/onboarding/OnboardingModel.h"
#include "screens/picker/PhotoPickerModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <qcoro/qcorotask.h>

namespace {

// CPU time of the calling thread: a gap between heartbeats that the GUI thread spent working,
// as opposed to waiting for a core on a busy machine.
qint64 threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

std::shared_ptr<PhotoLibrary> openLibrary(const QString &root, const QString &name)
{
    LibraryConfiguration configuration;
    configuration.rootPath = root;
    // Kept between runs: a warm load is one whose index is already there.
    configuration.indexDirectory = BenchPhotos::baseDirectory() + QStringLiteral("/index-") + name;
    configuration.settingsFile = scratch().filePath(name + QStringLiteral(".ini"));
    auto library = PhotoLibrary::create(configuration);
    library->setAuthorization(true);
    return library;
}

struct PickerSetup
{
    std::shared_ptr<PhotoLibrary> library = openLibrary(BenchPhotos::ensureLibrary(), QStringLiteral("library10k"));
    AssetsFileSizeCacheManager sizeCache{QUrl::fromLocalFile(scratch().filePath(QStringLiteral("cache.json")))};
};

PickerSetup &pickerSetup()
{
    static PickerSetup setup;
    return setup;
}

void loadLibraryWarm(benchmark::State &state)
{
    auto &setup = pickerSetup();
    PhotoPickerModel model(setup.library, setup.sizeCache);
    QCoro::waitFor(model.loadLibrary());
    for (auto _ : state)
        QCoro::waitFor(model.loadLibrary());
    state.counters["photos"] = double(model.allAssets().size());
    state.counters["albums"] = double(model.albums().size());
}

// The library's own share of a load: the rescan of the folders against its index.
void libraryReloadWarm(benchmark::State &state)
{
    auto &setup = pickerSetup();
    setup.library->reloadBlocking();
    for (auto _ : state) {
        auto reload = setup.library->reload();
        QCoro::waitFor(reload);
    }
}

void loadLibraryNewModel(benchmark::State &state)
{
    auto &setup = pickerSetup();
    QCoro::waitFor(PhotoPickerModel(setup.library, setup.sizeCache).loadLibrary());
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<PhotoPickerModel>(setup.library, setup.sizeCache);
        state.ResumeTiming();
        QCoro::waitFor(model->loadLibrary());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void selectBigAlbum(benchmark::State &state)
{
    auto &setup = pickerSetup();
    PhotoPickerModel model(setup.library, setup.sizeCache);
    QCoro::waitFor(model.loadLibrary());
    std::optional<QString> big;
    for (const auto &album : model.albums()) {
        if (album.title() == QLatin1String(BenchPhotos::bigAlbumName))
            big = album.id();
    }
    if (!big) {
        state.SkipWithError("no big album");
        return;
    }
    for (auto _ : state) {
        model.selectAlbum(big);
        state.PauseTiming();
        model.selectAlbum(std::nullopt);
        state.ResumeTiming();
    }
    model.selectAlbum(big);
    state.counters["photos"] = double(model.assets().size());
}

void demoScan(benchmark::State &state)
{
    auto library = openLibrary(BenchPhotos::ensureCameraPhotos(), QStringLiteral("camera9"));
    library->reloadBlocking();
    double longestStallMs = 0;
    double longestBusyMs = 0;
    bool hadDemo = false;
    for (auto _ : state) {
        // The GUI thread's heartbeat: any gap between ticks beyond the 1 ms interval is a stall;
        // the thread's own CPU time within the gap is the part it spent working.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 lastCpu = threadCpuNanoseconds();
        qint64 longest = 0;
        qint64 longestBusy = 0;
        const auto tick = [&] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNanoseconds();
            longest = std::max(longest, now - last);
            longestBusy = std::max(longestBusy, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        };
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        QObject::connect(&heartbeat, &QTimer::timeout, tick);
        clock.start();
        heartbeat.start();

        OnboardingModel model(library, [] {});
        tick();   // the constructor's own share
        QEventLoop loop;
        QObject::connect(&model, &OnboardingModel::isScanningChanged, &loop, &QEventLoop::quit);
        if (model.isScanning())
            loop.exec();
        tick();
        heartbeat.stop();
        longestStallMs = std::max(longestStallMs, double(longest) / 1e6);
        longestBusyMs = std::max(longestBusyMs, double(longestBusy) / 1e6);
        hadDemo = model.demo().has_value();
    }
    state.counters["longest_gui_stall_ms"] = longestStallMs;
    state.counters["longest_gui_busy_ms"] = longestBusyMs;
    state.counters["demo"] = hadDemo ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString path = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("picker/loadLibrary_warm_10k", loadLibraryWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("picker/library_reload_only_10k", libraryReloadWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("picker/loadLibrary_new_model_10k", loadLibraryNewModel)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("picker/selectAlbum_1000", selectBigAlbum)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("onboarding/demoScan_9x12MP", demoScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
