#pragma once
// The freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails), shared with file managers:
// PNGs named by the MD5 of the file's URI, carrying Thumb::URI and Thumb::MTime so a
// thumbnail of an older version of the file is never used.

#include <QImage>
#include <QSize>
#include <QString>

namespace SharedThumbnails {

// The sizes of the standard: normal 128, large 256, x-large 512, xx-large 1024.
inline constexpr int sizes[] = {128, 256, 512, 1024};

QString folderFor(int size);   // ".../thumbnails/large", …
QString uriFor(const QString &path);
QString fileFor(const QString &path, int size);

// The smallest cached thumbnail of the file that covers `needed` (the whole picture scaled to
// at least that size), else the largest one; null when there is none that is current. With a
// slack above 1, a thumbnail that needs at most that much enlarging counts as covering. The
// picture's own size, when known, saves opening thumbnails that cannot cover.
QImage find(const QString &path, qint64 modificationSecs, QSize needed, bool *covers = nullptr, double slack = 1.0,
            QSize picture = {});

// Writes `image` (the whole picture, any size) as the thumbnails of every standard size from
// "large" up that it can fill. Failures are ignored: the cache is only a cache.
void store(const QString &path, qint64 modificationSecs, qint64 fileSize, const QImage &image, QSize originalSize);

} // namespace SharedThumbnails
