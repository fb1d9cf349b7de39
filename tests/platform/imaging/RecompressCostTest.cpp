// What a photo is admitted at, against what recompressing it really holds, measured by the
// kernel: never less (a photo decoded whole must not pass for one that streams), and not many
// times more (one that streams must not be held back as if it were decoded whole).

#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/RecompressCost.h"
#include "platform/imaging/Recompressor.h"
#include "platform/imaging/pixels/BufferPool.h"

#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>
#include <malloc.h>
#include <optional>

using namespace imaging;

namespace {

// A line of /proc/self/status, in bytes.
qint64 status(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// The most resident memory recompress() added while coding `source`, none of it kept from
// earlier photos (-1 when it failed); nothing where the kernel cannot restart its high-water mark.
std::optional<qint64> heldWhileRecompressing(QByteArrayView source, double resize, const JpegSettings &settings)
{
    BufferPool::shared().releaseKept();
    malloc_trim(0);
    const qint64 before = status("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (before < 0 || !clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return std::nullopt;
    clear.close();
    const RecompressResult result = recompress(source, resize, settings);
    if (result.jpeg.isNull())
        return -1;
    return status("VmHWM:") - before;
}

TEST(RecompressCostTest, CoversWhatEachRouteHoldsWithoutHoldingStreamedPhotosBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed: resident memory says nothing here";
#endif
    // Large enough that the photo, not the allocator's arenas, makes the figures.
    const QImage picture = TestImages::ramp(3200, 2400);
    const QImage sideways = picture.transformed(QTransform().rotate(-90));
    const auto jpeg = [&](const QImage &image, auto set) {
        TestImages::JpegOptions o;
        set(o);
        return TestImages::jpeg(image, o);
    };
    const JpegSettings shipped = JpegSettings::shipped(0.8);
    JpegSettings optimised = JpegSettings::plain(0.8);
    optimised.optimizeCoding = true;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString heicPath = dir.filePath(QStringLiteral("p.heic"));
    ASSERT_TRUE(TestImages::write(heicPath, TestImages::heic(picture)));
    QFile heicFile(heicPath);
    ASSERT_TRUE(heicFile.open(QIODevice::ReadOnly));

    struct Case {
        const char *name;
        QByteArray source;
        double resize;
        JpegSettings settings;
        QString path;
        // At most this many times what the photo really holds.
        double atMost;
    } cases[] = {
        {"small: what any photo takes", TestImages::jpeg(TestImages::ramp(800, 600)), 1.0, shipped, {}, 3},
        {"upright, streamed", jpeg(picture, [](auto &) {}), 1.0, shipped, {}, 3},
        {"upright, streamed at half size", jpeg(picture, [](auto &) {}), 0.5, shipped, {}, 3},
        {"upright, plain encoder", jpeg(picture, [](auto &) {}), 1.0, JpegSettings::plain(0.8), {}, 3},
        {"upright, libjpeg optimising its own tables", jpeg(picture, [](auto &) {}), 1.0, optimised, {}, 3},
        {"grey, streamed", jpeg(picture, [](auto &o) { o.grayscale = true; }), 1.0, shipped, {}, 3},
        {"progressive: every coefficient decoded first", jpeg(picture, [](auto &o) { o.progressive = true; }), 1.0,
         shipped, {}, 2},
        {"sideways: whole planes in strips", jpeg(sideways, [](auto &o) { o.orientation = 6; }), 1.0, shipped, {}, 2.5},
        {"4:4:4 resampled from whole planes", jpeg(picture, [](auto &o) { o.chroma444 = true; }), 0.7, shipped, {},
         2.5},
        {"CMYK through a whole picture", jpeg(picture, [](auto &o) { o.adobeCmyk = true; }), 1.0, shipped, {}, 2.5},
        {"PNG, decoded whole", TestImages::png(picture), 1.0, shipped, {}, 2.5},
        {"PNG at half size", TestImages::png(picture), 0.5, shipped, {}, 2.5},
        {"HEIC, decoded whole", heicFile.readAll(), 1.0, shipped, heicPath, 2.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.source.isEmpty());
        const std::optional<qint64> held = heldWhileRecompressing(c.source, c.resize, c.settings);
        if (!held)
            GTEST_SKIP() << "the kernel's peak of resident memory cannot be restarted here";
        ASSERT_GE(*held, 0) << "not recompressed";
        // The file is held too, read before the photo is admitted. A system that backs the
        // heap with 2 MB pages makes the figure a page or so larger than what was touched.
        const qint64 holds = *held + c.source.size();
        const qint64 cost = recompressCost(c.source, c.path, c.resize, c.settings);
        EXPECT_GE(cost + (2 << 20), holds);
        EXPECT_LE(double(cost), c.atMost * double(holds)) << cost << " against " << holds;
    }
}

// A JPEG whose frame claims `size`, padded so that its bytes could hold that many pixels: only
// its header is read.
QByteArray claiming(const QByteArray &jpeg, QSize size)
{
    const QByteArray claims = TestImages::claimingSize(jpeg, size.width(), size.height());
    if (claims.isEmpty())
        return {};
    return claims + QByteArray(qsizetype(qint64(size.width()) * size.height() / 200), '\0');
}

// Under the engine's cap, 48-megapixel JPEGs that stream go several at a time, and one decoded
// whole goes alone or beside one more, as under the cap on header pixels before.
TEST(RecompressCostTest, LargeStreamedPhotosShareTheCapWherePicturesOfTheirSizeDoNot)
{
    const QSize size(8064, 6048);
    const QImage small = TestImages::ramp(64, 48);
    const auto jpeg = [&](const QImage &image, auto set) {
        TestImages::JpegOptions o;
        set(o);
        return claiming(TestImages::jpeg(image, o), size);
    };
    const struct {
        const char *name;
        QByteArray source;
        double resize;
        int atLeast;   // photos in flight together
        int atMost;
    } cases[] = {
        {"upright", jpeg(small, [](auto &) {}), 1.0, 6, 20},
        {"upright at half size", jpeg(small, [](auto &) {}), 0.5, 12, 40},
        {"sideways", jpeg(small.transformed(QTransform().rotate(90)), [](auto &o) { o.orientation = 6; }), 1.0, 3, 8},
        {"progressive", jpeg(small, [](auto &o) { o.progressive = true; }), 1.0, 1, 2},
        {"CMYK, decoded whole", jpeg(small, [](auto &o) { o.adobeCmyk = true; }), 1.0, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 cost = recompressCost(c.source, {}, c.resize, JpegSettings::shipped(0.8));
        ASSERT_GT(cost, 0);
        EXPECT_GE(kBytesInFlight / cost, c.atLeast) << cost;
        EXPECT_LE(kBytesInFlight / cost, c.atMost) << cost;
    }
}

// What decodes nothing costs nothing, so it never holds the photos behind it back.
TEST(RecompressCostTest, PhotosThatWillNotDecodeCostNothing)
{
    const QByteArray good = TestImages::jpeg(TestImages::ramp(64, 48));
    const QByteArray liar = TestImages::claimingSize(good, 60000, 60000);
    ASSERT_FALSE(liar.isEmpty());
    const struct {
        const char *name;
        QByteArray source;
        double resize;
    } cases[] = {
        {"not an image", QByteArray("plain text, not a photo"), 1.0},
        {"a header cut short", good.left(20), 1.0},
        {"more pixels than its bytes could hold", liar, 1.0},
        {"scaled to nothing", good, 0.001},
    };
    EXPECT_GT(recompressCost(good, {}, 1.0, JpegSettings::shipped(0.8)), 0);
    for (const auto &c : cases)
        EXPECT_EQ(recompressCost(c.source, {}, c.resize, JpegSettings::shipped(0.8)), 0) << c.name;
}

} // namespace
