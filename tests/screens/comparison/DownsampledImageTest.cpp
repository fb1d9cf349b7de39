// The pictures the screens show: decoded upright, within the cap, in the 32-bit form the scene
// graph takes as it is, whatever the source's colour layout and however much DCT scaling did.

#include "screens/comparison/DownsampledImage.h"
#include "screens/comparison/LargePageImage.h"
#include "support/TestImages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    QSize stored;
    TestImages::JpegOptions options;
    int cap;
    QSize expected;
};

TestImages::JpegOptions turned(int orientation)
{
    TestImages::JpegOptions o;
    o.orientation = orientation;
    return o;
}
TestImages::JpegOptions grey()
{
    TestImages::JpegOptions o;
    o.grayscale = true;
    return o;
}
TestImages::JpegOptions cmyk()
{
    TestImages::JpegOptions o;
    o.adobeCmyk = true;
    return o;
}
TestImages::JpegOptions progressive()
{
    TestImages::JpegOptions o;
    o.progressive = true;
    return o;
}

// The pixel's top byte as stored (QImage::pixel reports 255 for RGB32 whatever is there).
int storedAlpha(const QImage &image, int x, int y)
{
    return qAlpha(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]);
}

// Red top-left, green top-right, blue bottom-left, white bottom-right, as the viewer sees it.
void expectUprightQuadrants(const QImage &image, const char *name)
{
    const int w = image.width();
    const int h = image.height();
    EXPECT_TRUE(TestImages::near(image.pixel(w / 8, h / 8), Qt::red)) << name;
    EXPECT_TRUE(TestImages::near(image.pixel(w * 7 / 8, h / 8), Qt::green)) << name;
    EXPECT_TRUE(TestImages::near(image.pixel(w / 8, h * 7 / 8), Qt::blue)) << name;
    EXPECT_TRUE(TestImages::near(image.pixel(w * 7 / 8, h * 7 / 8), Qt::white)) << name;
}

TEST(DownsampledImage, JpegsComeUprightWithinTheCapIn32BitPixels)
{
    const Case cases[] = {
        // 3/8 covers 300 x 225 exactly; 5/8 then a small resample; no reduction under the cap.
        {"3/8 exact", {800, 600}, {}, 300, {300, 225}},
        {"5/8 and resampled", {800, 600}, {}, 490, {490, 368}},
        {"under the cap", {800, 600}, {}, 1200, {800, 600}},
        {"orientation 6", {800, 600}, turned(6), 300, {225, 300}},
        {"orientation 3", {800, 600}, turned(3), 1200, {800, 600}},
        {"progressive", {640, 480}, progressive(), 200, {200, 150}},
        {"Adobe CMYK", {640, 480}, cmyk(), 320, {320, 240}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // The stored picture is turned the other way, so that upright it shows the quadrants.
        QImage stored = TestImages::quadrants(c.stored.width(), c.stored.height());
        if (c.options.orientation == 6)
            stored = TestImages::quadrants(c.stored.height(), c.stored.width()).transformed(QTransform().rotate(-90));
        else if (c.options.orientation == 3)
            stored = stored.transformed(QTransform().rotate(180));
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(u'/', u'-') + QStringLiteral(".jpg"));
        ASSERT_TRUE(TestImages::write(path, TestImages::jpeg(stored, c.options)));
        const QImage image = downsampledImageNow(path, c.cap);
        EXPECT_EQ(image.size(), c.expected) << c.name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.name;
        if (image.isNull())
            continue;
        // 0xFF in the unused byte everywhere, as RGB32 requires.
        EXPECT_EQ(storedAlpha(image, 0, 0), 255) << c.name;
        EXPECT_EQ(storedAlpha(image, image.width() - 1, image.height() - 1), 255) << c.name;
        expectUprightQuadrants(image, c.name);
    }
}

TEST(DownsampledImage, GreyJpegsAndOtherFormatsComeIn32BitPixelsToo)
{
    QTemporaryDir dir;
    const QImage ramp = TestImages::ramp(640, 480);
    const QString greyPath = dir.filePath(QStringLiteral("grey.jpg"));
    ASSERT_TRUE(TestImages::write(greyPath, TestImages::jpeg(ramp, grey())));
    const QString pngPath = dir.filePath(QStringLiteral("quadrants.png"));
    ASSERT_TRUE(TestImages::write(pngPath, TestImages::png(TestImages::quadrants(640, 480))));

    const QImage greyImage = downsampledImageNow(greyPath, 320);
    EXPECT_EQ(greyImage.size(), QSize(320, 240));
    EXPECT_EQ(greyImage.format(), QImage::Format_RGB32);
    const QRgb px = greyImage.pixel(100, 100);
    EXPECT_EQ(qRed(px), qGreen(px));
    EXPECT_EQ(qGreen(px), qBlue(px));
    EXPECT_EQ(storedAlpha(greyImage, 100, 100), 255);

    const QImage png = downsampledImageNow(pngPath, 320);
    EXPECT_EQ(png.size(), QSize(320, 240));
    EXPECT_EQ(png.format(), QImage::Format_RGB32);
    expectUprightQuadrants(png, "png");
}

TEST(DownsampledImage, BrokenFilesGiveNoPicture)
{
    QTemporaryDir dir;
    const QByteArray jpeg = TestImages::jpeg(TestImages::ramp(640, 480));
    const QString truncated = dir.filePath(QStringLiteral("truncated.jpg"));
    ASSERT_TRUE(TestImages::write(truncated, jpeg.left(jpeg.size() / 2)));
    const QString text = dir.filePath(QStringLiteral("text.jpg"));
    ASSERT_TRUE(TestImages::write(text, QByteArrayLiteral("not a picture")));
    // A header claiming 60000 x 60000 pixels: refused before any pixel memory is taken.
    const QByteArray huge = TestImages::claimingSize(jpeg, 60000, 60000);
    ASSERT_FALSE(huge.isEmpty());
    const QString claimsHuge = dir.filePath(QStringLiteral("huge.jpg"));
    ASSERT_TRUE(TestImages::write(claimsHuge, huge));

    for (const QString &path : {truncated, text, claimsHuge, dir.filePath(QStringLiteral("missing.jpg"))})
        EXPECT_TRUE(downsampledImageNow(path, 1200).isNull()) << qPrintable(path);
}

TEST(LargePageImage, BigPicturesAreUsableAndSmallOnesPlain)
{
    for (const QSize size : {QSize(4032, 3024), QSize(1501, 999), QSize(40, 30)}) {
        QImage image = largePageImage(size, QImage::Format_RGB32);
        ASSERT_EQ(image.size(), size);
        image.fill(qRgb(10, 20, 30));
        image.setPixel(size.width() - 1, size.height() - 1, qRgb(1, 2, 3));
        EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), qRgb(1, 2, 3));
        EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
        // A copy that is written to detaches; the mapping goes when the last one does.
        QImage copy = image;
        copy.setPixel(0, 0, qRgb(4, 5, 6));
        EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    }
}

} // namespace
