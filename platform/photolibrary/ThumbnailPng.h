#pragma once
// The PNG files of the freedesktop thumbnail cache, read and written with libpng itself: a
// thumbnail's stamp (Thumb::URI, Thumb::MTime) is checked from the chunks before the pixels,
// so a stale one costs no decode, and libpng decodes straight into an image's rows.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <utility>

namespace ThumbnailPng {

// What a thumbnail must carry to be of the current version of a photo.
struct Stamp
{
    QByteArray uri;     // escaped ASCII, as written in Thumb::URI
    QByteArray mtime;   // decimal seconds, as written in Thumb::MTime
};

enum class Outcome {
    Current,      // the image is of this version of the photo
    Stale,        // of another file or version, or unstamped: not to be used
    Unreadable,   // missing, not a PNG, damaged or truncated
};

struct Thumbnail
{
    Outcome outcome = Outcome::Unreadable;
    QImage image;   // RGB32, ARGB32 or Grayscale8; null unless current
};

// Any valid PNG (interlaced, palette, 16-bit, alpha, text after the pixels) is read.
Thumbnail read(const QString &file, const Stamp &stamp);

// The PNG of `image` with `texts` as tEXt chunks ahead of the pixels; empty on failure.
QByteArray encode(const QImage &image, const QList<std::pair<QByteArray, QByteArray>> &texts);

} // namespace ThumbnailPng
