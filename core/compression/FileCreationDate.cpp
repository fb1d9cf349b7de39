#include "core/compression/FileCreationDate.h"

#include <QFileInfo>

std::optional<QDateTime> FileCreationDate::of(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    const QDateTime birth = info.birthTime();
    const QDateTime modified = info.lastModified();
    if (birth.isValid() && modified.isValid())
        return std::min(birth, modified);
    if (birth.isValid())
        return birth;
    if (modified.isValid())
        return modified;
    return std::nullopt;
}
