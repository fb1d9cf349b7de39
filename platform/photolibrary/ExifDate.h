#pragma once
// The EXIF values the library reads and writes itself: when a photo was taken
// (DateTimeOriginal, with OffsetTimeOriginal when present), and which program saved it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ExifDate {

// From a JPEG or HEIF file; none when the file has no such date or cannot be read. Reads only
// the file's metadata, not its pixels.
std::optional<QDateTime> readOriginalDate(const QString &path, const QByteArray &format);

// From an EXIF block (starting with "Exif\0\0" or with the TIFF header).
std::optional<QDateTime> parseBlock(const QByteArray &exifBlock);

// The JPEG with DateTimeOriginal and OffsetTimeOriginal set to `date` (in its local time and
// offset), keeping any other EXIF it had; empty when `jpeg` is not a well-formed JPEG start.
// A `software` given goes into the Software tag.
QByteArray withOriginalDate(const QByteArray &jpeg, const QDateTime &date, const QByteArray &software = {});

// The Software tag of a JPEG file; empty when it has none or cannot be read.
QByteArray readSoftware(const QString &path);

} // namespace ExifDate
