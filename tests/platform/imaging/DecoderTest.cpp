// Decoding upright across formats, headers without pixels, and the size-capped decodes.

#include "platform/imaging/ImageDecoder.h"
#include "support/TestImages.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>


using namespace imaging;

namespace {

// Gives each test a temporary folder of its own, since the decoder under test takes file paths and
// not bytes. file() turns encoded bytes into such a path.
class DecoderTest : public ::testing::Test {
protected:
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(TestImages::write(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

// Corner colours of the quadrant picture after each orientation (top-left, top-right).
struct OrientationCase {
    int orientation;
    QColor topLeft;
    QColor topRight;
};

// Adds a parameter to the same fixture, so that one test body runs once for each orientation.
class OrientationTest : public DecoderTest, public ::testing::WithParamInterface<OrientationCase> {};

// Every format that records an orientation: JPEG and WebP in EXIF, PNG in eXIf, TIFF in its
// own tag, HEIF in the container (which libheif applies).
TEST_P(OrientationTest, EveryFormatDecodesUprightAndReportsDisplaySize)
{
    const OrientationCase c = GetParam();
    const QImage stored = TestImages::quadrants(64, 32);
    // Orientations 5 to 8 swap the axes, so the stored 64 x 32 picture is shown as 32 x 64.
    const bool turned = c.orientation >= 5;
    const QSize display = turned ? QSize(32, 64) : QSize(64, 32);

    TestImages::JpegOptions o;
    o.orientation = c.orientation;
    // TIFF in each layout Qt reads by a path of its own: the tag is applied once in each.
    TestImages::TiffOptions t8, t16, cmyk;
    t8.orientation = t16.orientation = cmyk.orientation = c.orientation;
    // The layout is set on two of the three; t8 keeps the default one.
    t16.layout = TestImages::TiffOptions::Rgb16;
    cmyk.layout = TestImages::TiffOptions::Cmyk8;
    const QString paths[] = {
        file(QStringLiteral("o.jpg"), TestImages::jpeg(stored, o)),
        file(QStringLiteral("o.heic"), TestImages::heic(stored, c.orientation)),
        file(QStringLiteral("o.webp"), TestImages::webp(stored, c.orientation)),
        file(QStringLiteral("o.tiff"), TestImages::tiff(stored, t8)),
        file(QStringLiteral("o16.tiff"), TestImages::tiff(stored, t16)),
        file(QStringLiteral("cmyk.tiff"), TestImages::tiff(stored, cmyk)),
        file(QStringLiteral("o.png"), TestImages::png(stored, c.orientation)),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const auto header = readHeader(path);
        ASSERT_TRUE(header);
        // The header alone must already report the turned size, before any pixel is decoded.
        EXPECT_EQ(header->size, display);
        const DecodedImage d = decode(path);
        ASSERT_FALSE(d.image.isNull());
        EXPECT_EQ(d.image.size(), display);
        const int w = d.image.width(), h = d.image.height();
        // Samples lie an eighth in from the edges, clear of the quadrant borders where lossy
        // formats blend colours. Upright, that is (8, 4) and (55, 4); turned, (4, 8) and (27, 8).
        EXPECT_TRUE(TestImages::near(d.image.pixel(w / 8, h / 8), c.topLeft));
        EXPECT_TRUE(TestImages::near(d.image.pixel(w - 1 - w / 8, h / 8), c.topRight));
    }
}

// The stored picture has red and green on top, blue and white below. Orientation 6 is shown turned
// a quarter clockwise, so the stored bottom left, blue, comes to the top left and red moves to the
// top right.
INSTANTIATE_TEST_SUITE_P(AllEight, OrientationTest,
                         ::testing::Values(OrientationCase{1, Qt::red, Qt::green}, OrientationCase{2, Qt::green, Qt::red},
                                           OrientationCase{3, Qt::white, Qt::blue}, OrientationCase{4, Qt::blue, Qt::white},
                                           OrientationCase{5, Qt::red, Qt::blue}, OrientationCase{6, Qt::blue, Qt::red},
                                           OrientationCase{7, Qt::white, Qt::green}, OrientationCase{8, Qt::green, Qt::white}));

TEST_F(DecoderTest, JpegVariantsDecodeWithTheirColours)
{
    const QImage picture = TestImages::quadrants(64, 64);
    struct Variant {
        const char *name;
        TestImages::JpegOptions options;
        QColor topLeft;
    };
    TestImages::JpegOptions progressive;
    progressive.progressive = true;
    TestImages::JpegOptions grey;
    grey.grayscale = true;
    TestImages::JpegOptions cmyk;
    cmyk.adobeCmyk = true;
    // Grey red is its luma, 0.299 x 255, about 76. The CMYK picture must come back as the same
    // red, which an ink value taken for light would not give.
    const Variant variants[] = {
        {"progressive", progressive, Qt::red},
        {"grayscale", grey, QColor(76, 76, 76)},
        {"adobe-cmyk", cmyk, Qt::red},
    };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        const QString path = file(QString::fromLatin1(v.name) + QStringLiteral(".jpg"), TestImages::jpeg(picture, v.options));
        const DecodedImage d = decode(path);
        ASSERT_FALSE(d.image.isNull());
        EXPECT_TRUE(TestImages::near(d.image.pixel(8, 8), v.topLeft));
        // White has to stay white in all three, so a variant with inverted values fails here too.
        EXPECT_TRUE(TestImages::near(d.image.pixel(56, 56), Qt::white));
    }
}

TEST_F(DecoderTest, PngAlphaIsFlattenedOntoWhite)
{
    QImage rgba(16, 16, QImage::Format_RGBA8888);
    // Qt::transparent is black with zero alpha, so merely dropping the alpha channel would leave
    // the lower half black instead of white.
    rgba.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            rgba.setPixelColor(x, y, QColor(0, 0, 255, 255));
    const DecodedImage d = decode(file(QStringLiteral("a.png"), TestImages::png(rgba)));
    ASSERT_FALSE(d.image.isNull());
    EXPECT_FALSE(d.image.hasAlphaChannel());
    EXPECT_TRUE(TestImages::near(d.image.pixel(4, 2), Qt::blue, 2));
    EXPECT_TRUE(TestImages::near(d.image.pixel(4, 12), Qt::white, 2));
}

TEST_F(DecoderTest, BadInputGivesAReasonNotAPicture)
{
    const QByteArray good = TestImages::jpeg(TestImages::ramp(64, 64));
    // A small file whose header claims 65,000 x 65,000, over four billion pixels: it must be
    // refused on the claim, not by trying to allocate them.
    const QByteArray huge = TestImages::claimingSize(good, 65000, 65000);
    ASSERT_FALSE(huge.isEmpty());
    // The failures are told apart by how far reading gets. Empty or plain text is not recognised
    // as a picture, while the cut files keep a good header and run out of data. The PNG's 80 bytes
    // cover its signature and IHDR, 33 bytes together. A partly decoded picture must not be
    // returned.
    struct Case {
        const char *name;
        QByteArray bytes;
        DecodeFailure failure;
    } cases[] = {
        {"empty.jpg", QByteArray(), DecodeFailure::NotAnImage},
        {"text.jpg", QByteArray("just some words, not a picture"), DecodeFailure::NotAnImage},
        {"truncated.jpg", good.left(good.size() / 2), DecodeFailure::Damaged},
        {"huge.jpg", huge, DecodeFailure::TooLarge},
        {"truncated.png", TestImages::png(TestImages::ramp(64, 64)).left(80), DecodeFailure::Damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage d = decode(file(QString::fromLatin1(c.name), c.bytes));
        EXPECT_TRUE(d.image.isNull());
        EXPECT_EQ(d.failure, c.failure);
    }
    // A folder and a missing file fail before any bytes are read, which sets them apart from the
    // empty file above.
    EXPECT_EQ(decode(dir.path()).failure, DecodeFailure::Unreadable);
    EXPECT_EQ(decode(dir.filePath(QStringLiteral("missing.jpg"))).failure, DecodeFailure::Unreadable);
}

// A header's claim is checked against what the file can hold before any pixel buffer is
// made, and a layout the reader would get wrong is refused rather than passed off as a picture.
TEST_F(DecoderTest, ClaimsTheBytesCannotBackAndUnfaithfulLayoutsAreRefused)
{
    const QImage picture = TestImages::ramp(64, 64);
    // Overwrites as many bytes as it is given, so the length and all later offsets stay the same.
    // The array is taken by value, so the caller's copy is unchanged.
    auto patched = [](QByteArray bytes, qsizetype at, const QByteArray &with) { return bytes.replace(at, with.size(), with); };
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    // PNG: IHDR's sides changed, and its checksum with them, so only the claim is wrong.
    QByteArray bigPng = TestImages::png(picture);
    // The sides start at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type; PNG stores them big-endian.
    bigPng = patched(bigPng, 16, QByteArray("\0\0\x27\x10\0\0\x27\x10", 8));   // 10,000 x 10,000
    // A PNG checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It is therefore stored at 12 + 17 = 29, most significant byte first.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bigPng.constData() + 12), 17));
    const char crcBytes[] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    bigPng = patched(bigPng, 29, QByteArray(crcBytes, 4));
    const QByteArray tiff = TestImages::tiff(picture);
    TestImages::TiffOptions planar;
    planar.layout = TestImages::TiffOptions::PlanarRgb16;
    QByteArray bigWebp = TestImages::webp(picture, 1);
    // The canvas follows the 12-byte RIFF header, the 8-byte chunk header and 4 bytes of flags, 24
    // in all. Each side is stored less one in three little-endian bytes: 0x3e7f is 15,999.
    bigWebp = patched(bigWebp, 24, QByteArray("\x7f\x3e\0\x7f\x3e\0", 6));   // VP8X canvas 16,000 x 16,000
    // The expected reason depends on which check stops the file. The PNG's 100 million pixels fail
    // for want of data, while the WebP's 256 million are too many in themselves. The planar TIFF
    // is a whole file in a layout that is refused. The BMP's sides are two 4-byte numbers from
    // offset 18.
    struct Case {
        const char *name;
        QByteArray bytes;
        DecodeFailure failure;
    } cases[] = {
        {"tall.bmp", patched(TestImages::encoded(picture, "bmp"), 18, le32(4000) + le32(4000)), DecodeFailure::Damaged},
        {"big.png", bigPng, DecodeFailure::Damaged},
        {"cut.tiff", tiff.left(tiff.size() / 2), DecodeFailure::Damaged},
        {"planar16.tiff", TestImages::tiff(picture, planar), DecodeFailure::Unsupported},
        {"big.webp", bigWebp, DecodeFailure::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedImage d = decode(file(QString::fromLatin1(c.name), c.bytes));
        EXPECT_TRUE(d.image.isNull());
        EXPECT_EQ(d.failure, c.failure);
    }
    // The same layout interleaved, at 8 bits, is read with its colours.
    const DecodedImage ok = decode(file(QStringLiteral("ok.tiff"), tiff));
    ASSERT_FALSE(ok.image.isNull());
    // Compared exactly, as this TIFF loses nothing; it shows that the refusals above come from the
    // changes made to the files.
    EXPECT_EQ(ok.image.pixel(10, 50), picture.pixel(10, 50));
}

TEST_F(DecoderTest, CoveringDecodeStaysAtOrAboveTheRequest)
{
    const QString path = file(QStringLiteral("big.jpg"), TestImages::jpeg(TestImages::ramp(800, 600)));
    // Scales step by halves down to an eighth. 400 x 300 is exactly one half; 401 is one pixel too
    // wide for that, so the full size is decoded. 90 x 60 fits in an eighth, 100 x 75, and 10 x 10
    // gets the same because there is no smaller step.
    struct Case {
        QSize atLeast;
        QSize expected;   // the DCT scale that still covers
    } cases[] = {{{400, 300}, {400, 300}}, {{401, 300}, {800, 600}}, {{90, 60}, {100, 75}}, {{10, 10}, {100, 75}}};
    for (const Case &c : cases) {
        const DecodedImage d = decodeCovering(path, c.atLeast);
        EXPECT_EQ(d.image.size(), c.expected) << c.atLeast.width();
        // The original's size is reported whatever scale was decoded.
        EXPECT_EQ(d.fullSize, QSize(800, 600));
    }
}

} // namespace
