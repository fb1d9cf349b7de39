// The comparison screens' reads of image files: sizes from the header, and capped decodes.

#include "platform/imaging/ImageDecoder.h"
#include "screens/comparison/DownsampledImage.h"
#include "screens/comparison/ImageFileInfo.h"
#include "support/TestImages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// Writes small images in several formats to a temporary folder and reads them back through the two
// paths the screens use: ImageFileInfo for the byte count and size, and downsampledImage for the
// pixels. Both must report the picture as displayed, after its orientation is applied, and both
// must give an empty result for a file that is no image. The expected sizes are worked out from
// the stored size and the orientation, not taken from the code under test.
class ImageFilesTest : public ::testing::Test {
protected:
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(TestImages::write(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

// The size the screens show is the decoder's display size, in every format that records an
// orientation and for each of the eight orientations.
TEST_F(ImageFilesTest, FileInfoAgreesWithTheDecoderInEveryFormatAndOrientation)
{
    // The sides differ, so a missed or doubled turn shows up as swapped width and height.
    const QImage stored = TestImages::quadrants(64, 32);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        TestImages::JpegOptions o;
        o.orientation = orientation;
        TestImages::TiffOptions t;
        t.orientation = orientation;
        const QString tag = QString::number(orientation);
        const QString paths[] = {
            file(tag + QStringLiteral(".jpg"), TestImages::jpeg(stored, o)),
            file(tag + QStringLiteral(".heic"), TestImages::heic(stored, orientation)),
            file(tag + QStringLiteral(".webp"), TestImages::webp(stored, orientation)),
            file(tag + QStringLiteral(".tiff"), TestImages::tiff(stored, t)),
            file(tag + QStringLiteral(".png"), TestImages::png(stored, orientation)),
        };
        // Orientations 5 to 8 include a quarter turn and swap the sides, so 64 × 32 is shown as 32
        // × 64. Orientations 1 to 4 only mirror or rotate by half a turn and keep them.
        const QSizeF display = orientation >= 5 ? QSizeF(32, 64) : QSizeF(64, 32);
        for (const QString &path : paths) {
            SCOPED_TRACE(path.toStdString());
            const auto info = QCoro::waitFor(ImageFileInfo::load(QUrl::fromLocalFile(path)));
            ASSERT_TRUE(info);
            EXPECT_EQ(info->pixelSize, display);
            // Compared with the same expected size, so the two readers cannot agree on a wrong
            // answer.
            EXPECT_EQ(QSizeF(imaging::readHeader(path)->size), display);
        }
    }
}

TEST_F(ImageFilesTest, FileInfoReadsTheHeaderInDisplayOrientation)
{
    TestImages::JpegOptions o;
    o.orientation = 6;
    const QByteArray bytes = TestImages::jpeg(TestImages::ramp(400, 300), o);
    const QString path = file(QStringLiteral("side.jpg"), bytes);
    const auto info = QCoro::waitFor(ImageFileInfo::load(QUrl::fromLocalFile(path)));
    ASSERT_TRUE(info);
    // The count is that of the encoded file, not of the decoded pixels.
    EXPECT_EQ(info->bytes, bytes.size());
    EXPECT_EQ(info->pixelSize, QSizeF(300, 400));

    const QString text = file(QStringLiteral("note.txt"), QByteArray("not an image"));
    EXPECT_FALSE(QCoro::waitFor(ImageFileInfo::load(QUrl::fromLocalFile(text))));
}

TEST_F(ImageFilesTest, DownsampledImageIsCappedUprightAndNeverEnlarged)
{
    TestImages::JpegOptions o;
    o.orientation = 6;
    const QString wide = file(QStringLiteral("wide.jpg"), TestImages::jpeg(TestImages::quadrants(4000, 1000), o));
    const QImage capped = QCoro::waitFor(downsampledImage(QUrl::fromLocalFile(wide), 1200));
    // Orientation 6 turns 4000 × 1000 into 1000 × 4000; the cap of 1200 on the longer side then
    // scales by 0.3, giving 300 × 1200.
    EXPECT_EQ(capped.size(), QSize(300, 1200));
    EXPECT_TRUE(TestImages::near(capped.pixel(30, 100), Qt::blue));   // stored bottom-left, turned

    const QString small = file(QStringLiteral("small.png"), TestImages::png(TestImages::ramp(200, 100)));
    // Both sides are already under 4096, so the picture keeps its own size.
    EXPECT_EQ(downsampledImageNow(small, 4096).size(), QSize(200, 100));
    EXPECT_TRUE(downsampledImageNow(file(QStringLiteral("x.txt"), QByteArray("x")), 1200).isNull());
}

} // namespace
