#pragma once
// The date a photo file was made, as a person means it: the earlier of the file's birth time
// (where the file system records one) and its modification time. Copying a photo between disks
// gives it a fresh birth time but usually keeps its modification time.

#include <QDateTime>
#include <QString>
#include <optional>

namespace FileCreationDate {
// None when the file cannot be looked at or records neither time.
[[nodiscard]] std::optional<QDateTime> of(const QString &path);
}
