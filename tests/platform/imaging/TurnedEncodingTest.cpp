#include "platform/imaging/codec/TurnedEncoding.h"

#include "support/TestImages.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {

QByteArray bytes(const EncodedJpeg &jpeg)
{
    return jpeg.bytes().toByteArray();
}

// The straightforward way: whole planes decoded, then turned while encoding.
QByteArray throughWholePlanes(const QByteArray &source, const JpegSettings &settings)
{
    JpegDecompressor dec;
    EXPECT_TRUE(dec.readHeader(reinterpret_cast<const uint8_t *>(source.constData()), size_t(source.size())));
    Plane planes[3];
    int count = 0;
    EXPECT_TRUE(dec.decodePlanes(planes, count, false));
    return bytes(encodePlanes(planes, count, dec.orientation(), settings));
}

} // namespace

// Strip by strip must write exactly the file the whole planes write, for every quarter-turned
// orientation, for sizes that leave partial strips, blocks and chroma pixels, and for grey.
TEST(TurnedEncodingTest, WritesTheSameFileAsWholePlanes)
{
    for (const QSize size : {QSize(77, 45), QSize(200, 131), QSize(16, 16), QSize(3, 70)}) {
        for (const bool grey : {false, true}) {
            for (int orientation = 5; orientation <= 8; ++orientation) {
                TestImages::JpegOptions o;
                o.orientation = orientation;
                o.grayscale = grey;
                const QByteArray source = TestImages::jpeg(TestImages::ramp(size.width(), size.height()), o);
                JpegSettings settings = JpegSettings::shipped(0.8);

                JpegDecompressor dec;
                ASSERT_TRUE(dec.readHeader(reinterpret_cast<const uint8_t *>(source.constData()), size_t(source.size())));
                ASSERT_TRUE(dec.prepareRaw());
                ASSERT_TRUE(canEncodeTurned(dec, size));
                bool decodeFailed = true;
                const QByteArray turned = bytes(encodeTurned(dec, orientation, settings, decodeFailed));
                EXPECT_FALSE(decodeFailed);
                ASSERT_FALSE(turned.isEmpty());
                EXPECT_EQ(turned, throughWholePlanes(source, settings))
                    << size.width() << "x" << size.height() << (grey ? " grey" : "") << " orientation " << orientation;
            }
        }
    }
}

TEST(TurnedEncodingTest, TakesOnlyPlanesThatNeedNoResampling)
{
    TestImages::JpegOptions o;
    o.orientation = 6;
    const QByteArray yuv420 = TestImages::jpeg(TestImages::ramp(64, 48), o);
    o.chroma444 = true;
    const QByteArray yuv444 = TestImages::jpeg(TestImages::ramp(64, 48), o);
    struct Case {
        QByteArray source;
        QSize target;
        bool expected;
    } cases[] = {{yuv420, QSize(64, 48), true}, {yuv420, QSize(32, 24), false}, {yuv444, QSize(64, 48), false}};
    for (const Case &c : cases) {
        JpegDecompressor dec;
        ASSERT_TRUE(dec.readHeader(reinterpret_cast<const uint8_t *>(c.source.constData()), size_t(c.source.size())));
        dec.scaleToCover(c.target);
        ASSERT_TRUE(dec.prepareRaw());
        EXPECT_EQ(canEncodeTurned(dec, c.target), c.expected) << c.target.width();
    }
}

TEST(TurnedEncodingTest, DamagedSourceIsADecodeFailure)
{
    TestImages::JpegOptions o;
    o.orientation = 6;
    QByteArray source = TestImages::jpeg(TestImages::ramp(300, 200), o);
    source.truncate(source.size() * 2 / 3);
    JpegDecompressor dec;
    ASSERT_TRUE(dec.readHeader(reinterpret_cast<const uint8_t *>(source.constData()), size_t(source.size())));
    ASSERT_TRUE(dec.prepareRaw());
    bool decodeFailed = false;
    EXPECT_TRUE(encodeTurned(dec, 6, JpegSettings::shipped(0.8), decodeFailed).isNull());
    EXPECT_TRUE(decodeFailed);
}
