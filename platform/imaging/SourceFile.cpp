#include "platform/imaging/SourceFile.h"

#include "platform/imaging/FileDescriptor.h"
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/ImageLimits.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging {

namespace {

constexpr int openFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The file at `path`, opened without following a link at its end. Below `root` no link is
// followed at all: each folder is opened from the one above it, so a folder swapped for a link
// leads nowhere. Not open when the path is not a file reached that way.
Descriptor openSource(const QString &path, const QString &root)
{
    if (root.isEmpty())
        return Descriptor(::open(QFile::encodeName(path).constData(), openFlags));
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return Descriptor();
    const QList<QByteArray> parts = QFile::encodeName(path.mid(prefix.size())).split('/');
    Descriptor dir = openFolder(AT_FDCWD, QFile::encodeName(root).constData(), true);
    for (qsizetype i = 0; dir.isOpen() && i + 1 < parts.size(); ++i) {
        const QByteArray &part = parts.at(i);
        dir = part.isEmpty() || part == "." || part == ".." ? Descriptor() : openFolder(dir.get(), part.constData());
    }
    if (!dir.isOpen())
        return Descriptor();
    const QByteArray &name = parts.last();
    return Descriptor(name.isEmpty() || name == ".." ? -1 : ::openat(dir.get(), name.constData(), openFlags));
}

// Reads up to `size` bytes from the descriptor's current place; the count read.
qint64 readFully(int fd, unsigned char *into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, into + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

SourceFile SourceFile::read(const QString &path, const QString &root)
{
    SourceFile f;
    const Descriptor file = openSource(path, root);
    const int fd = file.get();
    struct stat st {};
    // Directories, sockets and devices are not photos (a FIFO would block a read forever), and
    // the checks are made on the file that was opened, which is the one read.
    if (!file.isOpen() || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        f.failure = DecodeFailure::Unreadable;
        return f;
    }
    f.identity = FileIdentity::of(st);
    const qint64 size = qint64(st.st_size);
    if (size == 0) {
        f.failure = DecodeFailure::NotAnImage;
        return f;
    }
    if (size > kMaxFileBytes) {
        f.failure = DecodeFailure::TooLarge;
        return f;
    }
    f.buffer = BufferPool::shared().take(size_t(size));
    if (f.buffer.isNull()) {
        f.failure = DecodeFailure::TooLarge;
        return f;
    }
    // Look at the first bytes before reading the rest: a large file that is no image at all
    // is turned away without being read into memory.
    const qint64 head = qMin<qint64>(size, 4096);
    qint64 done = readFully(fd, f.buffer.data(), head);
    if (done == head
        && sniffFormat(QByteArray::fromRawData(reinterpret_cast<const char *>(f.buffer.data()), qsizetype(head)))
            == ImageFormat::Unknown) {
        f.failure = DecodeFailure::NotAnImage;
        return f;
    }
    if (done == head)
        done += readFully(fd, f.buffer.data() + done, size - done);
    if (done != size) {
        f.failure = DecodeFailure::Unreadable;
        return f;
    }
    f.size = size;
    return f;
}

QString namedFile(const QString &path)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

} // namespace imaging
