#pragma once
// A whole source file read into pooled memory, with the checks that keep odd paths harmless:
// opened without following links, checked and read through that one descriptor.

#include "platform/imaging/FileIdentity.h"
#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/pixels/BufferPool.h"

#include <QByteArrayView>
#include <QString>

namespace imaging {

struct SourceFile {
    PooledBuffer buffer;
    qint64 size = 0;
    DecodeFailure failure = DecodeFailure::None;   // Unreadable, NotAnImage (empty), TooLarge
    FileIdentity identity;                         // of the file read; known once it was opened

    [[nodiscard]] bool ok() const { return failure == DecodeFailure::None; }
    [[nodiscard]] QByteArrayView bytes() const
    {
        return QByteArrayView(reinterpret_cast<const char *>(buffer.data()), qsizetype(size));
    }

    // A link is not followed: at the path's end, or (with `root`, a library's folder) anywhere
    // below root, and a path that is not below root is not read.
    static SourceFile read(const QString &path, const QString &root = {});
};

// The absolute path of a file the user named (on the command line, by opening or dropping it):
// a link they name is theirs to follow, so it stands for its target, which is then read like
// any other path, without following a link. A dangling link stays itself and is not read.
[[nodiscard]] QString namedFile(const QString &path);

} // namespace imaging
