#pragma once
// The date a photo file was made, as a person means it, and as the photo library dates the same
// file: the moment the picture was taken when the file records it (EXIF DateTimeOriginal, with
// its offset), else the earlier of the file's birth time (where the file system records one) and
// its modification time. Copying a photo between disks gives it a fresh birth time but usually
// keeps its modification time, and never changes its EXIF date.

#include <QDateTime>
#include <QString>
#include <optional>

namespace FileCreationDate {
// None when the file cannot be looked at or records no time at all.
[[nodiscard]] std::optional<QDateTime> of(const QString &path);
}
