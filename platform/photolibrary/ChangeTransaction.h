#pragma once
// Carries out the recorded changes of one transaction on disk, all or nothing: new photos are
// written under new unique names in the root, every file of a deleted photo (its local file and
// its cloud-folder copy) moved to the freedesktop Trash; on any failure the new files are
// removed and the trashed ones put back.

#include "platform/photolibrary/LibraryChanges.h"
#include "platform/photolibrary/LibrarySnapshot.h"

#include <QString>

namespace ChangeTransaction {

struct Places
{
    QString rootPath;
    QString cloudPath;
    QString identifierTag;
};

ChangeResult apply(const LibraryChanges &changes, const Places &places, const LibrarySnapshot *snapshot);

// Every JPEG the library saves names Pelorin in its EXIF Software tag, so a later run over the
// whole library can tell the copies it made from the photos it was given.
inline constexpr char savedCopyMark[] = "Pelorin";
[[nodiscard]] bool isSavedCopy(const QString &path);

// "Photo 2024-05-01 14.03.22.jpg", or with " (2)", " (3)", … when taken.
QString newPhotoName(const QDateTime &creationDate, const QString &suffix, int attempt);

} // namespace ChangeTransaction
