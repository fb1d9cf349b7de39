/*
 * Recompresses one image file into a JPEG file and reports the outcome. compressNow does the whole
 * job on the calling thread: it waits for memory, reads, recompresses, writes and compares sizes.
 * The URL forms turn away non-local files first and then run it elsewhere, the coroutines on the
 * shared work threads and compressQueued on the caller's queue. Failures travel as a reason in the
 * report, and the compressed flag is set only when the output came out smaller.
 */
#include "core/compression/CompressionManager.h"

#include "platform/imaging/MemoryBudget.h"
#include "platform/imaging/RecompressCost.h"
#include "platform/imaging/Recompressor.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/photolibrary/FileSystem.h"

#include <QFileInfo>
#include <QFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Only local files go to the engine; anything else is answered at once.
std::optional<CompressionReport> refusedUrls(const QUrl &source, const QUrl &output)
{
    if (!source.isLocalFile() || !output.isLocalFile()) {
        CompressionReport report;
        // The source is judged first: when neither URL is local, the reason is Unreadable, not
        // WriteFailed.
        report.reason = source.isLocalFile() ? CompressionFailure::WriteFailed : CompressionFailure::Unreadable;
        return report;
    }
    return std::nullopt;
}

CompressionFailure failureFor(imaging::DecodeFailure f)
{
    switch (f) {
    case imaging::DecodeFailure::Unreadable: return CompressionFailure::Unreadable;
    case imaging::DecodeFailure::NotAnImage: return CompressionFailure::NotAnImage;
    case imaging::DecodeFailure::TooLarge: return CompressionFailure::TooLarge;
    case imaging::DecodeFailure::Unsupported: return CompressionFailure::Unsupported;
    // Callers ask only after a failure, so None is not expected here; it shares the Damaged answer
    // to keep the switch complete without a default.
    case imaging::DecodeFailure::Damaged:
    case imaging::DecodeFailure::None: break;
    }
    return CompressionFailure::Damaged;
}

bool writeFile(const QString &path, QByteArrayView bytes)
{
    // Written under a new name beside the target, then renamed into place. The new name is
    // created exclusively (mkostemp: O_CREAT | O_EXCL, so nothing already there, not even a
    // symbolic link, is opened), and a rename replaces whatever holds the target's name without
    // following it: a link planted there is replaced, never written through. A failed write
    // leaves no torn file.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp replaces the six X in place, so from here on the array holds the real name that
    // rename and unlink need. The file starts out readable and writable by its owner alone, and
    // the rename keeps that mode.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = FileSystem::writeAll(fd, bytes.data(), bytes.size());
    // close stands first so that the descriptor is released even after a failed write. Its result
    // counts too, since some file systems report a write error only at this point.
    written = ::close(fd) == 0 && written;
    // Both names are in the same folder, hence normally on one file system, where rename swaps the
    // file in a single step.
    written = written && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    if (!written)
        ::unlink(temporary.constData());
    return written;
}

} // namespace

CompressionManager &CompressionManager::shared()
{
    // Allocated and never deleted, so no destructor runs at exit while work may still be going on.
    static CompressionManager *instance = new CompressionManager;
    return *instance;
}

CompressionReport CompressionManager::compressNow(const QString &sourcePath, const QString &outputPath,
                                                  double quality, double resize, EncoderProfile profile,
                                                  const QString &root)
{
    CompressionReport report;
    imaging::SourceFile source;
    const imaging::JpegSettings settings = profile == EncoderProfile::Plain ? imaging::JpegSettings::plain(quality)
                                                                            : imaging::JpegSettings::shipped(quality);
    // A photo is let in by what its coding will hold, read from its header: a header the
    // decoder will turn away costs nothing and must not hold the others back.
    imaging::MemoryBudget::Admission admission = imaging::MemoryBudget::shared().admit([&] {
        // The callback fills source as a side effect, so source means something only once admit
        // has returned. A file that could not be read asks for 0 bytes and is reported below.
        source = imaging::SourceFile::read(sourcePath, root);
        return source.ok() ? imaging::recompressCost(source.bytes(), sourcePath, resize, settings) : qint64(0);
    });
    // Set before the first early return, so that reports of failure carry the identity as well.
    report.sourceIdentity = source.identity;
    if (!source.ok()) {
        report.reason = failureFor(source.failure);
        // No bytes were loaded in this case, so the size comes from the file's identity instead.
        report.originalBytes = source.identity.size;
        return report;
    }
    report.originalBytes = source.size;
    const imaging::RecompressResult result = imaging::recompress(source.bytes(), resize, settings);
    // The decoded pixels are gone: the next photo need not wait while this one's file is written.
    admission = {};
    // Tested ahead of the decode failure, so a resize that leaves no pixels gets its own reason.
    if (result.emptyTarget) {
        report.reason = CompressionFailure::ScaledToNothing;
        return report;
    }
    if (result.failure != imaging::DecodeFailure::None) {
        report.reason = failureFor(result.failure);
        return report;
    }
    if (result.encodeFailed || result.jpeg.isNull()) {
        report.reason = CompressionFailure::EncodeFailed;
        return report;
    }
    if (!writeFile(outputPath, result.jpeg.bytes())) {
        report.reason = CompressionFailure::WriteFailed;
        return report;
    }
    // Both are filled in before the comparison, so a NotSmaller report still tells how large the
    // written JPEG is.
    report.compressedBytes = qint64(result.jpeg.size);
    report.outputSize = result.outputSize;
    // Equal size is no saving; the written file stays either way.
    if (report.compressedBytes < report.originalBytes && QFileInfo::exists(outputPath)) {
        // Reached only for a strictly smaller file: 900 bytes from 1000 counts, 1000 from 1000
        // does not.
        report.compressed = true;
    } else {
        report.reason = CompressionFailure::NotSmaller;
    }
    return report;
}

QCoro::Task<bool> CompressionManager::compressFile(QUrl source, QUrl output, double quality, double resize)
{
    QCoro::Task<CompressionReport> task = compressFileWithReport(std::move(source), std::move(output), quality, resize);
    const CompressionReport report = co_await std::move(task);
    co_return report.compressed;
}

QCoro::Task<CompressionReport> CompressionManager::compressFileWithReport(QUrl source, QUrl output, double quality,
                                                                          double resize)
{
    QCoro::Task<CompressionReport> task = compressFileWithReport(std::move(source), std::move(output), quality, resize,
                                                                 EncoderProfile::Shipped);
    const CompressionReport report = co_await std::move(task);
    co_return report;
}

QCoro::Task<CompressionReport> CompressionManager::compressFileWithReport(QUrl source, QUrl output, double quality,
                                                                          double resize, EncoderProfile profile)
{
    if (const std::optional<CompressionReport> refusal = refusedUrls(source, output))
        co_return *refusal;
    const QString sourcePath = source.toLocalFile();
    const QString outputPath = output.toLocalFile();
    // The paths are copied into the job and no manager is captured, so the work depends on nothing
    // that the suspended coroutine owns. The root argument is left at its default here; only
    // compressQueued passes one on.
    QFuture<CompressionReport> work = QtConcurrent::run(imaging::workThreads(), [sourcePath, outputPath, quality, resize, profile] {
        return compressNow(sourcePath, outputPath, quality, resize, profile);
    });
    // Suspends without blocking the calling thread until the job has finished.
    const CompressionReport report = co_await work;
    co_return report;
}

QFuture<CompressionReport> CompressionManager::compressQueued(imaging::OrderedWork &queue, const QUrl &source,
                                                              const QUrl &output, double quality, double resize,
                                                              EncoderProfile profile, std::shared_ptr<const void> held,
                                                              const QString &root)
{
    // A refused pair gets a finished future at once and never takes a place in the queue.
    if (const std::optional<CompressionReport> refusal = refusedUrls(source, output))
        return QtFuture::makeReadyFuture(*refusal);
    // held is not used by the job; being captured, it keeps whatever it owns alive for as long as
    // the queued job exists.
    return queue.run<CompressionReport>(
        [sourcePath = source.toLocalFile(), outputPath = output.toLocalFile(), quality, resize, profile,
         held = std::move(held), root] { return compressNow(sourcePath, outputPath, quality, resize, profile, root); });
}

float CompressionManager::resizeFactor(float resolution)
{
    // Cuts to whole percent toward zero, never rounding up: 0.456 becomes 45.6, then 45, then
    // 0.45. Anything from 0 to below one percent, such as 0.005, becomes 0.
    const float percent = std::trunc(resolution * 100.0f);
    return percent / 100.0f;
}
