#include "platform/imaging/Recompressor.h"
#include "platform/imaging/codec/BandStream.h"

#include "support/TestImages.h"
#include "support/WholePlanes.h"

#include <gtest/gtest.h>

using namespace imaging;

namespace {

struct Source {
    const char *name;
    bool grey = false;
    bool chroma444 = false;
    bool progressive = false;
};

} // namespace

// Band by band on two threads must write exactly the file that whole planes write: for sizes
// that leave partial bands, MCUs and chroma pixels, grey and colour, 4:2:0 and 4:4:4, at full
// size and at the DCT scales the 50 % job decodes at, with plain and shipped settings.
TEST(BandStreamTest, WritesTheSameFileAsWholePlanes)
{
    const Source sources[] = {{"4:2:0"}, {"4:4:4", false, true}, {"grey", true}, {"progressive 4:2:0", false, false, true}};
    // 48 x 1100 is more bands than the ring holds, so both sides wait on it.
    const QSize sizes[] = {QSize(77, 45), QSize(200, 130), QSize(16, 16), QSize(3, 70), QSize(642, 34), QSize(34, 18),
                           QSize(250, 333), QSize(48, 1100)};
    const double factors[] = {1.0, 0.5};
    int streamed = 0;
    for (const Source &s : sources) {
        for (const QSize size : sizes) {
            TestImages::JpegOptions o;
            o.grayscale = s.grey;
            o.chroma444 = s.chroma444;
            o.progressive = s.progressive;
            const QByteArray source = TestImages::jpeg(TestImages::ramp(size.width(), size.height()), o);
            for (const double factor : factors) {
                const QSize target = scaledSize(size, factor);
                for (const bool shipped : {false, true}) {
                    const JpegSettings settings = shipped ? JpegSettings::shipped(0.8) : JpegSettings::plain(0.8);
                    const auto where = [&] {
                        return testing::Message() << s.name << " " << size.width() << "x" << size.height() << " at "
                                                  << factor << (shipped ? " shipped" : " plain");
                    };
                    JpegDecompressor dec;
                    ASSERT_TRUE(readJpegHeader(dec, source));
                    dec.scaleToCover(target);
                    ASSERT_TRUE(dec.prepareRaw());
                    // An odd side halved leaves the DCT-scaled picture a pixel larger than the
                    // target; that one is resampled, not streamed.
                    if (!canStreamBands(dec, target)) {
                        EXPECT_NE(factor, 1.0) << where();
                        continue;
                    }
                    bool decodeFailed = true;
                    const QByteArray banded = fileBytes(streamBands(dec, target, settings, decodeFailed));
                    EXPECT_FALSE(decodeFailed) << where();
                    ASSERT_FALSE(banded.isEmpty()) << where();
                    EXPECT_TRUE(banded == throughWholePlanes(source, target, settings)) << where();
                    ++streamed;
                }
            }
        }
    }
    // Most of the table must have taken the band path, or the comparison proves little.
    EXPECT_GE(streamed, 80);
}

TEST(BandStreamTest, DamagedSourceIsADecodeFailure)
{
    QByteArray source = TestImages::jpeg(TestImages::ramp(300, 200));
    source.truncate(source.size() * 2 / 3);
    JpegDecompressor dec;
    ASSERT_TRUE(readJpegHeader(dec, source));
    ASSERT_TRUE(dec.prepareRaw());
    ASSERT_TRUE(canStreamBands(dec, QSize(300, 200)));
    bool decodeFailed = false;
    EXPECT_TRUE(streamBands(dec, QSize(300, 200), JpegSettings::shipped(0.8), decodeFailed).isNull());
    EXPECT_TRUE(decodeFailed);
}
