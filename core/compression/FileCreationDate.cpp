/*
 * Picks one date for a file by trying its recorded date first, then its file system times.
 */
#include "core/compression/FileCreationDate.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/photolibrary/ExifDate.h"

#include <QFileInfo>

std::optional<QDateTime> FileCreationDate::of(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    // An unreadable header or a missing date falls through to the file times.
    if (const auto header = imaging::readHeader(path)) {
        if (auto taken = ExifDate::readOriginalDate(path, header->format))
            return taken;
    }
    const QDateTime birth = info.birthTime();
    const QDateTime modified = info.lastModified();
    // A copy born in 2024 but last modified in 2019 gives 2019.
    if (birth.isValid() && modified.isValid())
        return std::min(birth, modified);
    if (birth.isValid())
        return birth;
    if (modified.isValid())
        return modified;
    return std::nullopt;
}
