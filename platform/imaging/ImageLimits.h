#pragma once
// Bounds that keep a hostile or absurd file from costing unbounded memory or time.

#include <QSize>
#include <cstdint>

namespace imaging {

// No phone or camera photo comes near this; a header claiming more is treated as not worth
// decoding rather than trusted with gigabytes of memory.
inline constexpr qint64 kMaxPixels = 200'000'000;
inline constexpr int kMaxSide = 60'000;
// The largest pixel buffer a decoder may make: the largest picture at 32 bits a pixel. Deeper
// samples (16-bit TIFF) are read up to the pixels that fit in it.
inline constexpr qint64 kMaxImageBytes = kMaxPixels * 4;
// The memory the photos compressed side by side may hold at once (MemoryBudget.h), as their
// costs tell it (RecompressCost.h): what 128 megapixels of 32-bit pictures take, the cap's
// first form, when every photo was decoded whole. So five 12-megapixel PNGs or one of 48 go
// together, and JPEGs that stream, holding their bands and packed coefficients, about twenty
// of 12 megapixels and eight of 48.
inline constexpr qint64 kBytesInFlight = 512'000'000;
// Source files are read whole; anything larger than this is not a photo we can help with.
inline constexpr qint64 kMaxFileBytes = 1'024LL * 1'024 * 1'024;
// A progressive JPEG may legally hold many scans; thousands only serve to burn CPU time.
inline constexpr int kMaxJpegScans = 500;

inline bool exceedsLimits(QSize s)
{
    return s.width() > kMaxSide || s.height() > kMaxSide
        || qint64(s.width()) * qint64(s.height()) > kMaxPixels;
}

// A photo costs its file well over a bit a pixel even at the lowest quality (fewer than 30
// pixels a byte); past this many only flat, drawn pictures go, or a header lying about its
// size, and a few hundred bytes would otherwise ask for seconds and a gigabyte of pixels.
inline constexpr qint64 kMaxPixelsPerByte = 256;
// Below this a picture is cheap whatever its bytes.
inline constexpr qint64 kAlwaysAffordablePixels = 256 * 256;
// LZW (GIF, TIFF) never turns one byte into more than about 2,731; deflate into 1,032.
inline constexpr qint64 kMaxExpansion = 4096;

// Whether a file of `fileBytes` may claim `size` pixels at all (not counting the other limits).
inline bool affordable(QSize s, qint64 fileBytes)
{
    const qint64 pixels = qint64(s.width()) * qint64(s.height());
    return pixels <= kAlwaysAffordablePixels || pixels <= fileBytes * kMaxPixelsPerByte;
}

} // namespace imaging
