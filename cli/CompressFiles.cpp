#include "cli/CompressFiles.h"

#include "cli/Interruption.h"
#include "cli/OutcomePrinter.h"
#include "cli/ProgressBar.h"
#include "core/compression/RunFolder.h"
#include "platform/imaging/OrderedWork.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/pixels/BufferPool.h"
#include "platform/photolibrary/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <qcoro/qcorofuture.h>

#include <deque>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The engine makes its files for the owner alone; a copy handed to the user's folder is never
// more open than its original (nor than the umask allows).
bool limitToOriginal(const QString &path, const QString &original)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool changed = ::fchmod(fd, mode_t(FileSystem::copyMode(original))) == 0;
    ::close(fd);
    return changed;
}

// Writes `bytes` into an unnamed file in `folder` (a kernel temporary file) and gives it the
// name `target` only once they are all there; false with errno set when it could not, and
// EOPNOTSUPP when the folder's file system has no unnamed files.
bool linkWhole(const QByteArray &folder, const QByteArray &target, const QByteArray &bytes, mode_t mode)
{
    const FileSystem::Descriptor fd(::open(folder.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode));
    if (!fd.isOpen()) {
        if (errno == EISDIR || errno == EINVAL)
            errno = EOPNOTSUPP;   // what kernels and file systems without it answer
        return false;
    }
    if (!FileSystem::writeAll(fd.get(), bytes.constData(), bytes.size())) {
        errno = EIO;
        return false;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
    // A name already there, a link included, is never replaced: EEXIST.
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == ENOENT)
        errno = EOPNOTSUPP;   // no /proc to name it through (a vanished folder fails the other way too)
    return false;
}

// A copy for when `from` and `to` are on different file systems. The bytes arrive under their
// name whole or not at all, so a run cut short meanwhile (a second Ctrl-C, a crash) leaves no
// part of a file there; where the file system has no unnamed files, `to` is made new, never
// through a link, and removed again if the copy fails.
bool copyNew(const QString &from, const QString &to, mode_t mode)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        errno = EIO;
        return false;
    }
    const QByteArray target = QFile::encodeName(to);
    if (linkWhole(QFile::encodeName(QFileInfo(to).absolutePath()), target, bytes, mode))
        return true;
    if (errno != EOPNOTSUPP)
        return false;
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    bool written = FileSystem::writeAll(fd, bytes.constData(), bytes.size());
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(target.constData());
        errno = EIO;
    }
    return written;
}

} // namespace

namespace CompressFiles {

QString placeOutputFile(const QString &from, const QDir &dir, const QString &source, QString *error)
{
    const QString stem = QFileInfo(source).completeBaseName();
    const QString base = stem.isEmpty() ? QStringLiteral("photo") : stem;
    auto fail = [&](int code) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(dir.absolutePath(), QString::fromLocal8Bit(std::strerror(code)));
        return QString();
    };
    if (!limitToOriginal(from, source))
        return fail(errno);
    for (int n = 0; n < 10000; ++n) {
        const QString name = n == 0 ? base + QStringLiteral(".jpg") : QStringLiteral("%1-%2.jpg").arg(base).arg(n);
        const QString path = dir.filePath(name);
        // Anything already there (an earlier output, another file, a link, the source) keeps
        // its name: the rename refuses to replace it.
        if (FileSystem::renameNoReplace(from, path))
            return path;
        if (errno == EXDEV) {
            if (copyNew(from, path, mode_t(FileSystem::copyMode(source)))) {
                QFile::remove(from);
                return path;
            }
        }
        if (errno != EEXIST)
            return fail(errno);   // not a name clash: the folder refuses new files
    }
    return fail(EEXIST);
}

QCoro::Task<int> run(CompressOptions options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Every photo is written into a private run folder first. With --output only a copy that
    // got smaller moves on into the user's folder, so a larger file never lands there.
    QDir outputDir;
    if (options.outputDir) {
        outputDir = QDir(*options.outputDir);
        if (!QDir().mkpath(outputDir.absolutePath())) {
            err << "pelorin compress: cannot make the folder " << *options.outputDir << '\n';
            co_return 1;
        }
    }
    const RunFolder::Made made = RunFolder::make();
    if (!made.folder) {
        err << "pelorin compress: no run folder: " << made.error << '\n';
        co_return 1;
    }
    const std::shared_ptr<const RunFolder> runFolder = made.folder;

    const double quality = double(options.quality);
    const double resize = double(options.resizeFactor());
    OutcomePrinter printer(out, options.json);
    int status = 0;
    const int count = int(options.files.size());
    ProgressBar progress(count);
    progress.update(0);
    // Up to --jobs photos are compressed side by side, one more waits for a free lane; each is
    // reported, and its file placed, in the order given, so the output is the same whatever N.
    if (options.jobs > 0)
        imaging::setPhotosInFlight(options.jobs);
    imaging::OrderedWork photos(imaging::photosInFlight());
    const imaging::BufferPool::Workers workers(imaging::BufferPool::shared(), photos.lanes());
    std::deque<QFuture<CompressionReport>> queued;
    // Interrupted, the run starts no further photo; the ones in flight end and are reported.
    int interrupted = 0;
    const Interruption interruption([&](int signo) {
        interrupted = signo;
        photos.stop();
    });
    int asked = 0;
    for (int position = 0; position < count; ++position) {
        for (; !interrupted && asked < count && asked <= position + photos.lanes(); ++asked) {
            const QUrl source = QUrl::fromLocalFile(imaging::namedFile(options.files.at(asked)));
            queued.push_back(CompressionManager::compressQueued(photos, source, runFolder->fileUrl(asked), quality,
                                                                resize, options.encoder, runFolder));
        }
        const QString &input = options.files.at(position);
        const QUrl output = runFolder->fileUrl(position);
        PhotoOutcome outcome;
        outcome.input = input;
        if (queued.empty())
            break;
        const QFuture<CompressionReport> work = queued.front();
        queued.pop_front();
        const QFuture<void> finished(work);
        co_await finished;
        if (work.isCanceled())
            continue;   // never started: the run was interrupted
        outcome.report = work.result();
        const QString written = output.toLocalFile();
        if (!options.outputDir) {
            if (outcome.report.compressed || outcome.report.reason == CompressionFailure::NotSmaller)
                outcome.output = written;
        } else if (outcome.report.compressed) {
            outcome.output = placeOutputFile(written, outputDir, QFileInfo(input).absoluteFilePath(), &outcome.detail);
            if (outcome.output.isEmpty()) {
                outcome.report.compressed = false;
                outcome.report.reason = CompressionFailure::WriteFailed;
            }
        }
        if (options.outputDir)
            QFile::remove(written);   // a copy that was not smaller, or one that found no place
        // A copy that could not be written is a failure of the run, not an unchanged photo.
        if (outcome.report.reason == CompressionFailure::WriteFailed)
            status = 1;
        progress.clear();
        printer.photo(outcome);
        progress.update(position + 1);
    }
    progress.clear();
    if (options.outputDir)
        QDir().rmdir(runFolder->path());   // empty by now; an unused one would go in a day anyway
    printer.summary(options.outputDir ? QString() : runFolder->path());
    co_return interrupted ? 128 + interrupted : status;
}

} // namespace CompressFiles
