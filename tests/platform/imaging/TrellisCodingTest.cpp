#include "platform/imaging/Recompressor.h"
#include "platform/imaging/codec/JpegDecompressor.h"
#include "platform/imaging/codec/JpegEncoder.h"

#include "support/TestImages.h"
#include "support/WholePlanes.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace imaging;

namespace {

// A smooth sky-like gradient (most blocks empty above their first coefficients) and a busy
// texture (most blocks full).
QImage gradient(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uint8_t *p = img.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = uint8_t(90 + 60 * y / std::max(1, height));
            p[1] = uint8_t(140 + 40 * y / std::max(1, height));
            p[2] = uint8_t(200 + 30 * x / std::max(1, width));
        }
    }
    return img;
}

QImage texture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB888);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        uint8_t *p = img.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int base = 128 + int(60 * std::sin(x * 0.7) * std::cos(y * 0.3));
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::clamp(base + int((seed >> (8 + 4 * c)) & 31) - 16, 0, 255));
        }
    }
    return img;
}

// Mean squared error of the decoded file against the picture, over all three channels.
double squaredError(const QImage &original, const QByteArray &jpeg)
{
    QImage decoded = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(decoded.size(), original.size());
    if (decoded.size() != original.size())
        return 1e9;
    double sum = 0;
    for (int y = 0; y < original.height(); ++y) {
        const uint8_t *a = original.constScanLine(y);
        const uint8_t *b = decoded.constScanLine(y);
        for (int i = 0; i < original.width() * 3; ++i)
            sum += double(a[i] - b[i]) * double(a[i] - b[i]);
    }
    return sum / (double(original.width()) * original.height() * 3);
}

// The shipped tables, quantised by libjpeg itself.
JpegSettings tableOnly(double quality)
{
    JpegSettings s = JpegSettings::shipped(quality);
    s.trellisLambda = s.chromaTrellisLambda = 0;
    s.chooseScans = false;
    return s;
}

// Our own coefficients, each rounded to its step.
JpegSettings rounded(double quality)
{
    JpegSettings s = JpegSettings::shipped(quality);
    s.trellisLambda = s.chromaTrellisLambda = 0;
    return s;
}

struct Opened {
    bool ok = false;
    bool progressive = false;
};

// libjpeg-turbo decodes the whole file without a warning, and Qt's reader opens it at its size.
Opened openEverywhere(const QByteArray &jpeg, QSize size)
{
    Opened o;
    JpegDecompressor dec;
    QImage pixels;
    if (!readJpegHeader(dec, jpeg) || dec.storedSize() != size || !dec.decodeImage(pixels))
        return o;
    o.progressive = dec.info().progressive_mode;
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    const QImage viaQt = reader.read();
    o.ok = !viaQt.isNull() && viaQt.size() == size && pixels.size() == size;
    return o;
}

} // namespace

// Every kind of output the shipped encoder writes (sequential and progressive, colour and grey,
// from planes and from pixels, sizes that leave partial blocks and MCUs) opens in both decoders.
TEST(TrellisCodingTest, EveryOutputOpensInLibjpegAndQt)
{
    int progressive = 0, sequential = 0;
    for (const auto &picture : {&gradient, &texture, &TestImages::ramp}) {
        for (const QSize size : {QSize(1, 1), QSize(7, 5), QSize(17, 33), QSize(200, 131)}) {
            const QImage rgb = (*picture)(size.width(), size.height());
            for (const bool grey : {false, true}) {
                const QImage image = grey ? rgb.convertToFormat(QImage::Format_Grayscale8) : rgb;
                const auto where = [&] {
                    return testing::Message() << size.width() << "x" << size.height() << (grey ? " grey" : " colour");
                };
                for (const JpegSettings &settings : {JpegSettings::shipped(0.8), rounded(0.8), JpegSettings::shipped(0.3)}) {
                    TestImages::JpegOptions o;
                    o.grayscale = grey;
                    const QByteArray source = TestImages::jpeg(rgb, o);
                    const QByteArray fromPixels = fileBytes(encodeImage(image, settings));
                    const RecompressResult fromPlanes = recompress(source, 1.0, settings);
                    const RecompressResult halved = recompress(source, 0.5, settings);
                    ASSERT_FALSE(fromPixels.isEmpty()) << where();
                    ASSERT_FALSE(fromPlanes.jpeg.isNull()) << where();
                    ASSERT_TRUE(!halved.jpeg.isNull() || halved.emptyTarget) << where();
                    for (const auto &[bytes, expected] :
                         {std::pair(fromPixels, size), std::pair(fileBytes(fromPlanes.jpeg), size),
                          std::pair(fileBytes(halved.jpeg), halved.outputSize)}) {
                        if (bytes.isEmpty())
                            continue;   // half of a single pixel
                        const Opened opened = openEverywhere(bytes, expected);
                        EXPECT_TRUE(opened.ok) << where();
                        ++(opened.progressive ? progressive : sequential);
                    }
                }
            }
        }
    }
    // Both ways of coding must have been written, or the table proves less than it says.
    EXPECT_GT(progressive, 10);
    EXPECT_GT(sequential, 10);
}

// Choosing coefficients by rate (as shipped) may add error, but only a bounded amount over the
// table's own rounding, and must not cost bytes. Rounding halfway values down and choosing the
// scans add almost none.
TEST(TrellisCodingTest, StaysWithinABoundOfTheTablesError)
{
    struct Case {
        const char *name;
        QImage image;
    } cases[] = {
        {"gradient", gradient(96, 64)},
        {"texture", texture(96, 64)},
        {"ramp", TestImages::ramp(120, 90)},
        {"quadrants", TestImages::quadrants(64, 48)},
        {"odd sizes", texture(37, 23)},
    };
    for (const Case &c : cases) {
        for (const double quality : {0.5, 0.8, 0.95}) {
            const auto where = [&] { return testing::Message() << c.name << " at " << quality; };
            const QByteArray table = fileBytes(encodeImage(c.image, tableOnly(quality)));
            const QByteArray roundedOnly = fileBytes(encodeImage(c.image, rounded(quality)));
            const QByteArray trellis = fileBytes(encodeImage(c.image, JpegSettings::shipped(quality)));
            const double tableError = squaredError(c.image, table);
            EXPECT_LE(squaredError(c.image, roundedOnly), tableError * 1.03 + 0.5) << where();
            EXPECT_LE(squaredError(c.image, trellis), tableError * 1.35 + 1.0) << where();
            EXPECT_LE(roundedOnly.size(), table.size() + 16) << where();
            EXPECT_LE(trellis.size(), table.size() + 16) << where();
        }
    }
}

// Recompressing a JPEG puts many coefficients exactly halfway between two of our steps;
// rounding them to the smaller magnitude saves bytes at the same error.
TEST(TrellisCodingTest, HalfwayCoefficientsOfAJpegSourceCostLess)
{
    TestImages::JpegOptions o;
    o.quality = 90;
    const QImage picture = texture(256, 192);
    const QByteArray source = TestImages::jpeg(picture, o);
    const RecompressResult table = recompress(source, 1.0, tableOnly(0.8));
    const RecompressResult shipped = recompress(source, 1.0, rounded(0.8));
    ASSERT_FALSE(table.jpeg.isNull());
    ASSERT_FALSE(shipped.jpeg.isNull());
    EXPECT_LT(double(shipped.jpeg.size), 0.99 * double(table.jpeg.size));
    EXPECT_LE(squaredError(picture, fileBytes(shipped.jpeg)), squaredError(picture, fileBytes(table.jpeg)) * 1.03 + 0.5);
}

// The shipped chroma steps are libjpeg's at the slider's quality times the chroma scale, and the
// luma steps libjpeg's own; grey files carry the luma table alone.
TEST(TrellisCodingTest, ChromaStepsAreScaledFromLibjpegsTable)
{
    const auto tables = [](const QByteArray &jpeg) {
        std::vector<std::vector<int>> out;
        JpegDecompressor dec;
        if (!readJpegHeader(dec, jpeg))
            return out;
        for (const JQUANT_TBL *t : dec.info().quant_tbl_ptrs)
            if (t)
                out.emplace_back(std::begin(t->quantval), std::end(t->quantval));
        return out;
    };
    const QImage picture = texture(64, 48);
    for (const double quality : {0.3, 0.8, 0.95}) {
        const JpegSettings settings = JpegSettings::shipped(quality);
        const auto ours = tables(fileBytes(encodeImage(picture, settings)));
        const auto libjpegs = tables(fileBytes(encodeImage(picture, JpegSettings::plain(quality))));
        ASSERT_EQ(ours.size(), 2u) << quality;
        ASSERT_EQ(libjpegs.size(), 2u) << quality;
        EXPECT_EQ(ours[0], libjpegs[0]) << quality;
        for (int k = 0; k < 64; ++k) {
            const double expected = std::max(1.0, libjpegs[1][size_t(k)] * double(settings.chromaScale));
            // libjpeg rounds the scaled standard table once; each step is within one of ours.
            EXPECT_NEAR(ours[1][size_t(k)], expected, 1.0) << quality << " step " << k;
        }
        const auto grey = tables(fileBytes(encodeImage(picture.convertToFormat(QImage::Format_Grayscale8), settings)));
        ASSERT_EQ(grey.size(), 1u) << quality;
        EXPECT_EQ(grey[0], libjpegs[0]) << quality;
    }
}
