#pragma once
// Bounds that keep a hostile or absurd file from costing unbounded memory or time.

#include <QSize>
#include <cstdint>

namespace imaging {

// No phone or camera photo comes near this; a header claiming more is treated as not worth
// decoding rather than trusted with gigabytes of memory.
inline constexpr qint64 kMaxPixels = 200'000'000;
inline constexpr int kMaxSide = 60'000;
// Source files are read whole; anything larger than this is not a photo we can help with.
inline constexpr qint64 kMaxFileBytes = 1'024LL * 1'024 * 1'024;
// A progressive JPEG may legally hold many scans; thousands only serve to burn CPU time.
inline constexpr int kMaxJpegScans = 500;

inline bool exceedsLimits(QSize s)
{
    return s.width() > kMaxSide || s.height() > kMaxSide
        || qint64(s.width()) * qint64(s.height()) > kMaxPixels;
}

} // namespace imaging
