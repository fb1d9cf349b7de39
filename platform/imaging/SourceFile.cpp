#include "SourceFile.h"

#include "ImageLimits.h"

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
    qint64 done = 0;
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
