// libFuzzer entry point over reading a thumbnail-cache PNG, whose files any program can write.

#include "platform/photolibrary/ThumbnailPng.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader takes a file, as the cache holds them: one per fuzzing process.
    static const QString file = QDir::tempPath() + QStringLiteral("/fuzz-thumbnail-%1.png").arg(QCoreApplication::applicationPid());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return 0;
    out.close();
    // The stamp of fuzz/corpus/thumbnail.png, so mutations reach the pixels of a current one.
    ThumbnailPng::read(file, ThumbnailPng::Stamp{"file:///fuzz/photo.jpg", "1700000000"});
    QFile::remove(file);
    return 0;
}
