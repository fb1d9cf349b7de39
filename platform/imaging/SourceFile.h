#pragma once
// A whole source file read into pooled memory, with the checks that keep odd paths harmless.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/pixels/BufferPool.h"

#include <QByteArrayView>
#include <QString>

namespace imaging {

struct SourceFile {
    PooledBuffer buffer;
    qint64 size = 0;
    DecodeFailure failure = DecodeFailure::None;   // Unreadable, NotAnImage (empty), TooLarge

    [[nodiscard]] bool ok() const { return failure == DecodeFailure::None; }
    [[nodiscard]] QByteArrayView bytes() const
    {
        return QByteArrayView(reinterpret_cast<const char *>(buffer.data()), qsizetype(size));
    }

    static SourceFile read(const QString &path);
};

} // namespace imaging
