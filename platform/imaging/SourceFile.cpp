#include "platform/imaging/SourceFile.h"

#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/ImageLimits.h"

#include <QFile>
#include <QFileInfo>

namespace imaging {

SourceFile SourceFile::read(const QString &path)
{
    SourceFile f;
    QFile file(path);
    // Directories, sockets and devices are not photos; a FIFO would block the read forever.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        f.failure = DecodeFailure::Unreadable;
        return f;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        f.failure = DecodeFailure::Unreadable;
        return f;
    }
    const qint64 size = file.size();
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
    qint64 done = 0;
    const qint64 head = qMin<qint64>(size, 4096);
    while (done < head) {
        const qint64 n = file.read(reinterpret_cast<char *>(f.buffer.data()) + done, head - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done == head
        && sniffFormat(QByteArray::fromRawData(reinterpret_cast<const char *>(f.buffer.data()), qsizetype(head)))
            == ImageFormat::Unknown) {
        f.failure = DecodeFailure::NotAnImage;
        return f;
    }
    while (done < size) {
        const qint64 n = file.read(reinterpret_cast<char *>(f.buffer.data()) + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != size) {
        f.failure = DecodeFailure::Unreadable;
        return f;
    }
    f.size = size;
    return f;
}

} // namespace imaging
