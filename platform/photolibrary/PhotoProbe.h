#pragma once
// Reads what the library keeps about one image file: its pixel size and orientation from the
// header, and when it was taken. No pixels are decoded.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

struct PhotoProbe
{
    enum class Outcome {
        Photo,
        NotAPhoto,    // not an image, damaged, truncated, empty: remembered until the file changes
        Unreadable,   // cannot be opened now (permissions, vanished): tried again next time
    };
    Outcome outcome = Outcome::NotAPhoto;
    int pixelWidth = 0;    // display orientation
    int pixelHeight = 0;
    int orientation = 1;
    QByteArray format;
    std::optional<QDateTime> originalDate;   // EXIF DateTimeOriginal

    static PhotoProbe read(const QString &path);

    // File names the library looks at: the image kinds it can show.
    static bool hasImageExtension(const QString &fileName);
};
