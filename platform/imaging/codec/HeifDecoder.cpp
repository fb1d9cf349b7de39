/*
 * Answers questions about HEIF files (can it be decoded, how large is it, what EXIF does it hold)
 * by calling through the function table that module() returns. Each function checks that table for
 * null first and then gives its empty answer.
 */
#include "platform/imaging/codec/HeifDecoder.h"

#include "platform/imaging/codec/heif/HeifModuleLoader.h"

#include <QFile>

namespace imaging::heif {

bool libraryAvailable()
{
    return module() != nullptr;
}

bool canDecode(QByteArrayView head)
{
    const PelorinHeifModule *m = module();
    return m && m->canDecode(reinterpret_cast<const uint8_t *>(head.data()), size_t(head.size()));
}

std::optional<ImageHeader> readHeader(const QString &path)
{
    const PelorinHeifModule *m = module();
    if (!m)
        return std::nullopt;
    int width = 0;
    int height = 0;
    if (m->readSize(QFile::encodeName(path).constData(), &decodeLimits, &width, &height) != PELORIN_HEIF_OK)
        return std::nullopt;
    ImageHeader header;
    header.size = QSize(width, height);
    // The module's size is already that of the upright picture, so callers must not turn it again.
    header.orientation = 1;
    header.format = "heif";
    // A side of zero or less counts as a failed read even when the status was OK.
    if (header.size.isEmpty())
        return std::nullopt;
    return header;
}

QByteArray exifBlock(const QString &path)
{
    const PelorinHeifModule *m = module();
    if (!m)
        return {};
    PelorinHeifBytes bytes{};
    if (m->readExif(QFile::encodeName(path).constData(), &bytes) != PELORIN_HEIF_OK || !bytes.data)
        return {};
    // Copied before the release below, since the bytes belong to the module's owner object.
    QByteArray block(reinterpret_cast<const char *>(bytes.data), qsizetype(bytes.size));
    m->release(bytes.owner);
    return block;
}

} // namespace imaging::heif
