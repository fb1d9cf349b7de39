#include "platform/imaging/Recompressor.h"
#include "platform/imaging/codec/TurnedEncoding.h"

#include "support/TestImages.h"
#include "support/WholePlanes.h"

#include <gtest/gtest.h>

using namespace imaging;

// Strip by strip must write exactly the file the whole planes write, for every quarter-turned
// orientation, for sizes that leave partial strips, blocks and chroma pixels, for 4:2:0, 4:4:4
// and grey, at full size and at the DCT scale the 50 % job decodes at.
TEST(TurnedEncodingTest, WritesTheSameFileAsWholePlanes)
{
    struct Source {
        const char *name;
        bool grey;
        bool chroma444;
    };
    const Source sources[] = {{"4:2:0", false, false}, {"4:4:4", false, true}, {"grey", true, false}};
    int turned = 0;
    for (const Source &s : sources) {
        for (const QSize size : {QSize(77, 45), QSize(200, 131), QSize(16, 16), QSize(3, 70), QSize(64, 250)}) {
            for (const double factor : {1.0, 0.5}) {
                for (int orientation = 5; orientation <= 8; ++orientation) {
                    TestImages::JpegOptions o;
                    o.orientation = orientation;
                    o.grayscale = s.grey;
                    o.chroma444 = s.chroma444;
                    const QByteArray source = TestImages::jpeg(TestImages::ramp(size.width(), size.height()), o);
                    const QSize stored = scaledSize(size, factor);
                    const JpegSettings settings = JpegSettings::shipped(0.8);
                    const auto where = [&] {
                        return testing::Message() << s.name << " " << size.width() << "x" << size.height() << " at "
                                                  << factor << " orientation " << orientation;
                    };

                    JpegDecompressor dec;
                    ASSERT_TRUE(readJpegHeader(dec, source));
                    dec.scaleToCover(stored);
                    ASSERT_TRUE(dec.prepareRaw());
                    // An odd side halved leaves the DCT-scaled picture a pixel larger than the
                    // target; that one is resampled, not turned strip by strip.
                    if (!canEncodeTurned(dec, stored)) {
                        EXPECT_NE(factor, 1.0) << where();
                        continue;
                    }
                    bool decodeFailed = true;
                    const QByteArray strips = fileBytes(encodeTurned(dec, orientation, settings, decodeFailed));
                    EXPECT_FALSE(decodeFailed) << where();
                    ASSERT_FALSE(strips.isEmpty()) << where();
                    EXPECT_TRUE(strips == throughWholePlanes(source, stored, settings)) << where();
                    ++turned;
                }
            }
        }
    }
    // Most of the table must have taken the strip path, or the comparison proves little.
    EXPECT_GE(turned, 80);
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
    } cases[] = {{yuv420, QSize(64, 48), true}, {yuv420, QSize(32, 24), true}, {yuv444, QSize(64, 48), true},
                 {yuv420, QSize(38, 28), false}, {yuv444, QSize(50, 37), false}};
    for (const Case &c : cases) {
        JpegDecompressor dec;
        ASSERT_TRUE(readJpegHeader(dec, c.source));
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
    ASSERT_TRUE(readJpegHeader(dec, source));
    ASSERT_TRUE(dec.prepareRaw());
    bool decodeFailed = false;
    EXPECT_TRUE(encodeTurned(dec, 6, JpegSettings::shipped(0.8), decodeFailed).isNull());
    EXPECT_TRUE(decodeFailed);
}
