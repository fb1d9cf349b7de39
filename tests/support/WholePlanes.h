#pragma once
// The straightforward way to recompress, which the streaming paths (bands, turned strips) must
// match byte for byte: whole planes decoded at the same DCT scale, chroma decoded at luma size
// halved, then encoded in the source's orientation.

#include "platform/imaging/Recompressor.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/JpegEncoder.h"

#include <gtest/gtest.h>

namespace imaging {

inline QByteArray fileBytes(const EncodedJpeg &jpeg)
{
    return jpeg.bytes().toByteArray();
}

inline bool readJpegHeader(JpegDecompressor &dec, const QByteArray &source)
{
    return dec.readHeader(reinterpret_cast<const uint8_t *>(source.constData()), size_t(source.size()));
}

// `storedTarget` is the target as the file stores it (sides swapped for a quarter-turned photo).
inline QByteArray throughWholePlanes(const QByteArray &source, QSize storedTarget, const JpegSettings &settings)
{
    JpegDecompressor dec;
    EXPECT_TRUE(readJpegHeader(dec, source));
    dec.scaleToCover(storedTarget);
    Plane planes[3];
    int count = 0;
    EXPECT_TRUE(dec.decodePlanes(planes, count, true));
    EXPECT_EQ(planes[0].size(), storedTarget);
    return fileBytes(encodePlanes(planes, count, dec.orientation(), settings));
}

} // namespace imaging
