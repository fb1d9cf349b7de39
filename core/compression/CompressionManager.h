#pragma once
// The compression engine: one photo file in, one JPEG file out, and whether it got smaller.

#include "platform/imaging/FileIdentity.h"
#include "platform/imaging/OrderedWork.h"

#include <QFuture>
#include <QSize>
#include <QUrl>
#include <QtGlobal>

#include <memory>

#include <qcoro/qcorotask.h>

enum class CompressionFailure {
    None,
    Unreadable,     // the source cannot be opened or read, or is not a regular file
    NotAnImage,     // no known image format (an empty file included)
    Damaged,        // a known format whose data is broken or cut short
    TooLarge,       // the header claims more pixels than any camera photo has
    Unsupported,    // a variant of a known format that cannot be read faithfully, or no codec
    ScaledToNothing,// the resolution truncated a side to zero pixels
    EncodeFailed,   // the JPEG encoder produced nothing
    WriteFailed,    // the JPEG could not be written to the output
    NotSmaller,     // written, but not strictly smaller than the source
};

struct CompressionReport {
    bool compressed = false;
    CompressionFailure reason = CompressionFailure::None;
    qint64 originalBytes = 0;     // the source file's size, 0 when it could not be read
    qint64 compressedBytes = 0;   // the JPEG's size, 0 when none was made
    QSize outputSize;             // the JPEG's pixel size, invalid when none was made
    imaging::FileIdentity sourceIdentity;   // the source as it was read, unknown when it was not
};

// Encoder settings: what Pelorin ships, or plain baseline as the reference tools write it.
enum class EncoderProfile { Shipped, Plain };

class CompressionManager {
public:
    static CompressionManager &shared();

    // True when a JPEG strictly smaller than the source now exists at `output`. Never throws.
    // The output is written as a new file that takes the name: a file or a symbolic link
    // already there is replaced, never written into or through.
    QCoro::Task<bool> compressFile(QUrl source, QUrl output, double quality, double resize);
    // The same answer with the reason and sizes beside it.
    QCoro::Task<CompressionReport> compressFileWithReport(QUrl source, QUrl output, double quality, double resize);
    QCoro::Task<CompressionReport> compressFileWithReport(QUrl source, QUrl output, double quality, double resize,
                                                          EncoderProfile profile);

    // The same job, queued on `queue`: it starts on a work thread as soon as one of the queue's
    // lanes is free, after the jobs queued before it. A run queues its photos ahead of the ones
    // in flight so the engine never waits for a busy window. `held` lives until the job has
    // ended: the run folder it writes into stays in use even when its run has gone. With `root`
    // (a library's folder) the source is opened below it without following any link.
    static QFuture<CompressionReport> compressQueued(imaging::OrderedWork &queue, const QUrl &source,
                                                     const QUrl &output, double quality, double resize,
                                                     EncoderProfile profile, std::shared_ptr<const void> held,
                                                     const QString &root = {});

    // The whole job on the calling thread; the coroutines run this on the work threads. The
    // photo's file is read and its header looked at in its turn of the engine's memory budget
    // (MemoryBudget.h), and it decodes only once what its coding will hold (RecompressCost.h)
    // fits beside what the other photos in flight hold.
    static CompressionReport compressNow(const QString &sourcePath, const QString &outputPath, double quality,
                                         double resize, EncoderProfile profile = EncoderProfile::Shipped,
                                         const QString &root = {});

    // The resize a resolution slider value asks for: truncated to whole percent, every step in
    // single precision as the slider holds it (0.7 stays 0.699999988…). The window and the
    // command line hand the engine this, so the two write the same bytes.
    [[nodiscard]] static float resizeFactor(float resolution);

private:
    CompressionManager() = default;
};
