// The engine call inside one long process, as the window runs it: second photo onward, one core.
// Time is wall clock; the CPU column is the whole process (the decoding thread included).
// Photos come from PELORIN_BENCH_PHOTOS (a folder of *.jpg, made by bench/make_photos.sh).

#include "core/compression/CompressionManager.h"
#include "platform/imaging/ProcessMemory.h"
#include "platform/imaging/codec/heif/HeifModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QStringList photos()
{
    const QString dir = qEnvironmentVariable("PELORIN_BENCH_PHOTOS", QStringLiteral("bench/out/photos"));
    QStringList files;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.heic"), QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        files << QDir(dir).filePath(name);
    return files;
}

void compressJob(benchmark::State &state, const QString &file, double resize, EncoderProfile profile)
{
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("out.jpg"));
    // The first photo of a process pays for fresh memory; the window's runs are past that.
    CompressionManager::compressNow(file, target, 0.8, resize, profile);
    qint64 bytes = 0;
    for (auto _ : state) {
        const CompressionReport r = CompressionManager::compressNow(file, target, 0.8, resize, profile);
        bytes = r.compressedBytes;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    imaging::tuneProcessMemory();
    imaging::heif::setModulePath(PELORIN_HEIF_MODULE);
    benchmark::Initialize(&argc, argv);
    for (const QString &file : photos()) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        for (const auto &[label, resize] : {std::pair{"a_100", 1.0}, std::pair{"b_50", 0.5}}) {
            benchmark::RegisterBenchmark((std::string(label) + "/plain/" + name).c_str(),
                                         [file, resize = resize](benchmark::State &s) { compressJob(s, file, resize, EncoderProfile::Plain); })
                ->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime()->UseRealTime();
            benchmark::RegisterBenchmark((std::string(label) + "/shipped/" + name).c_str(),
                                         [file, resize = resize](benchmark::State &s) { compressJob(s, file, resize, EncoderProfile::Shipped); })
                ->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime()->UseRealTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
