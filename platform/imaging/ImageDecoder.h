#pragma once
// Decoding image files upright (display orientation), whole or size-capped, and reading
// their headers without decoding pixels. Safe to call from any thread. Headers are the engine's;
// the decoding into QImages is the pictures library's (ImageDecoding.cpp).

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace imaging {

enum class DecodeFailure {
    None,
    Unreadable,   // the file cannot be opened or read
    NotAnImage,   // no known image format
    Damaged,      // a known format whose data is broken or truncated
    TooLarge,     // the header claims more pixels than any camera photo has
    Unsupported,  // a known format in a variant the decoder cannot read faithfully, or its
                  // codec library is not installed
};

struct ImageHeader {
    QSize size;              // in display orientation
    int orientation = 1;     // EXIF orientation 1…8 that decoding applies
    QByteArray format;       // "jpeg", "heif", "png", …
};

struct DecodedImage {
    QImage image;            // upright; null on failure
    DecodeFailure failure = DecodeFailure::None;
    QByteArray iccProfile;   // the source's embedded colour profile, if any
    QSize fullSize;          // the whole picture's size in display orientation
};

// Header only: no pixel data is decoded.
std::optional<ImageHeader> readHeader(const QString &path);

// The same from a whole file already in memory; HEIF, whose reader wants a file, from `path`.
std::optional<ImageHeader> readHeader(QByteArrayView bytes, const QString &path);

// The whole picture, upright.
DecodedImage decode(const QString &path);

// Upright, and cheaply reduced while decoding (JPEG DCT scaling, HEIF thumbnails) to the
// smallest size that still covers `atLeast` in both directions; never below it unless the
// picture itself is smaller. The caller resamples the rest.
DecodedImage decodeCovering(const QString &path, QSize atLeast);

// Upright, fitting within maxPixelSize on its longer side (aspect ratio kept, never enlarged).
DecodedImage decodeFitting(const QString &path, int maxPixelSize);

// The same from bytes already in memory (which must stay alive during the call). An invalid
// `atLeast` asks for the whole picture.
DecodedImage decodeCovering(QByteArrayView bytes, QSize atLeast);

// An RGB888 or Grayscale8 image resampled to exactly `size` with a photo-quality filter.
QImage resampled(const QImage &image, QSize size);

// The size `image` of `full` fits into when its longer side is at most maxPixelSize.
QSize fittingSize(QSize full, int maxPixelSize);

} // namespace imaging
