/*
 * Writes PNG files with libpng directly and checks how ThumbnailPng::read judges them, then checks
 * SharedThumbnails::store and find against each other. A Layout goes through otherProgramsPng to
 * become bytes, place puts them in a file, and read compares the texts in it with the common
 * stamp. The result is Current with an image, or Stale or Unreadable with a null one. The last two
 * tests store several sizes of one photo and look at which of them find picks.
 */
#include "support/LibraryFixture.h"
#include "platform/photolibrary/SharedThumbnails.h"
#include "platform/photolibrary/ThumbnailPng.h"

#include <QImageReader>
#include <csetjmp>
#include <png.h>
#include <vector>

namespace {

using Texts = QList<std::pair<QByteArray, QByteArray>>;
using ThumbnailPng::Outcome;

// The photo that the hand-made files claim to show: its percent-encoded URI and its modification
// time in seconds, as decimal text. stampTexts is built from it and so has to stay below it.
const ThumbnailPng::Stamp stamp{"file:///home/u/Photos/a%20b.jpg", "1700000000"};
const Texts stampTexts{{"Thumb::URI", stamp.uri}, {"Thumb::MTime", stamp.mtime}};

// A PNG as another program might write it: any colour type and depth, interlaced or not, its
// texts ahead of the pixels or after them. Pixels: the left half red, the right half half-
// transparent blue where there is alpha (opaque blue otherwise).
struct Layout
{
    int colorType = PNG_COLOR_TYPE_RGB;
    // Either 8 or 16: otherProgramsPng divides this by 8, so a depth of 4 would give samples of
    // zero bytes.
    int bitDepth = 8;
    bool interlaced = false;
    // These texts go out with the header, those in after follow the pixel data. A reader that
    // stops at the first pixels never sees the second group.
    Texts before;
    Texts after;
};

// Called by libpng for each piece of output. The io pointer is the QByteArray handed to
// png_set_write_fn, so the file grows in memory.
void appendTo(png_structp png, png_bytep data, size_t size)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The entries point into the byte arrays of texts, which must therefore outlive the result. The
// casts are there because png_text has non-const pointers; png_set_text makes its own copies.
std::vector<png_text> textsOf(const Texts &texts)
{
    std::vector<png_text> chunks(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        chunks[size_t(i)].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[size_t(i)].key = const_cast<char *>(texts[i].first.constData());
        chunks[size_t(i)].text = const_cast<char *>(texts[i].second.constData());
        chunks[size_t(i)].text_length = size_t(texts[i].second.size());
    }
    return chunks;
}

// Fills a raw pixel buffer for the layout and lets libpng encode it in memory. An error inside
// libpng gives an empty array, so callers can check isEmpty() before they trust a case.
QByteArray otherProgramsPng(const Layout &layout, int width = 16, int height = 8)
{
    const bool palette = layout.colorType == PNG_COLOR_TYPE_PALETTE;
    // Samples per pixel. A palette image has one, like plain grey, because each pixel is just an
    // index into colors.
    const int samples = png_byte(layout.colorType) == PNG_COLOR_TYPE_RGB_ALPHA ? 4
        : layout.colorType == PNG_COLOR_TYPE_RGB                           ? 3
        : layout.colorType == PNG_COLOR_TYPE_GRAY_ALPHA                    ? 2
                                                                           : 1;
    const int bytes = layout.bitDepth / 8;
    std::vector<png_byte> pixels(size_t(width * height * samples * bytes));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            int values[4] = {};
            // values holds up to four samples, and the loop below writes just the first ones the
            // layout has. Plain grey thus drops the alpha in values[1], and RGB drops the one in
            // values[3]. Green stays 0 in the colour layouts.
            if (palette)
                values[0] = left ? 0 : 1;
            else if (samples <= 2)
                values[0] = left ? 60 : 200, values[1] = left ? 255 : 128;
            else
                values[0] = left ? 255 : 0, values[2] = left ? 0 : 255, values[3] = left ? 255 : 128;
            for (int s = 0; s < samples; ++s) {
                // Byte offset of a sample. In a 16-pixel-wide, 16-bit RGBA image the alpha at x =
                // 14, y = 4 starts at ((4 * 16 + 14) * 4 + 3) * 2 = 630.
                const size_t at = size_t(((y * width + x) * samples + s) * bytes);
                pixels[at] = png_byte(values[s]);
                // Repeating the byte multiplies by 257: 128 becomes 0x8080, or 32896, and comes
                // back as 128 when reduced to 8 bits.
                if (bytes == 2)
                    pixels[at + 1] = png_byte(values[s]);   // 16-bit: the same value scaled up
            }
        }
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = pixels.data() + size_t(y * width * samples * bytes);
    std::vector<png_text> before = textsOf(layout.before);
    std::vector<png_text> after = textsOf(layout.after);
    png_color colors[2] = {{255, 0, 0}, {0, 0, 255}};

    // A libpng error jumps back to the setjmp below without running destructors on the way, so
    // this array and the vectors above are all created before it.
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A second info struct holds the texts that png_write_end puts out after the pixels.
    png_infop endInfo = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendTo, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, colors, 2);
    if (!before.empty())
        png_set_text(png, info, before.data(), int(before.size()));
    if (!after.empty())
        png_set_text(png, endInfo, after.data(), int(after.size()));
    // The order of these three calls sets the order in the file: header, palette and first texts,
    // then IDAT, then the late texts and the end chunk.
    png_write_info(png, info);
    // Runs the seven Adam7 passes itself when the image is interlaced, so the same full rows serve
    // both kinds.
    png_write_image(png, rows.data());
    png_write_end(png, endInfo);
    png_destroy_info_struct(png, &endInfo);
    png_destroy_write_struct(&png, &info);
    return out;
}

class SharedThumbnailsTest : public LibraryFixture
{
protected:
    // Reuses one file name, so each call replaces the previous bytes; read the file before placing
    // the next.
    QString place(const QByteArray &bytes)
    {
        const QString file = folder.path() + QStringLiteral("/thumbnail.png");
        writeBytes(file, bytes);
        return file;
    }
};

TEST_F(SharedThumbnailsTest, OtherProgramsThumbnailsAreReadWhateverTheirLayout)
{
    struct Case { const char *name; Layout layout; bool alpha; };
    const Case cases[] = {
        {"rgb", {PNG_COLOR_TYPE_RGB, 8, false, stampTexts, {}}, false},
        {"interlaced", {PNG_COLOR_TYPE_RGB, 8, true, stampTexts, {}}, false},
        {"palette", {PNG_COLOR_TYPE_PALETTE, 8, false, stampTexts, {}}, false},
        {"16-bit with alpha", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, stampTexts, {}}, true},
        {"grey", {PNG_COLOR_TYPE_GRAY, 8, false, stampTexts, {}}, false},
        {"grey with alpha, interlaced", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, stampTexts, {}}, true},
        {"stamp after the pixels", {PNG_COLOR_TYPE_RGB, 8, false, {}, stampTexts}, false},
        {"stamp split around the pixels", {PNG_COLOR_TYPE_RGB, 8, false, {stampTexts[0]}, {stampTexts[1]}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = otherProgramsPng(c.layout);
        ASSERT_FALSE(png.isEmpty());
        const ThumbnailPng::Thumbnail read = ThumbnailPng::read(place(png), stamp);
        ASSERT_EQ(read.outcome, Outcome::Current);
        const QImage &image = read.image;
        ASSERT_EQ(image.size(), QSize(16, 8));
        EXPECT_EQ(image.hasAlphaChannel(), c.alpha);
        // Grey files stay grey; colour files keep red left and blue right.
        const QColor left = image.pixelColor(1, 4);
        const QColor right = image.pixelColor(14, 4);
        // The colour bit is set for RGB, RGBA and palette types and clear for both grey types.
        if (c.layout.colorType & PNG_COLOR_MASK_COLOR) {
            // QColor::rgb() reports full opacity whatever the alpha is, so the half-transparent
            // blue compares equal too. Alpha has its own check below.
            EXPECT_EQ(left.rgb(), qRgb(255, 0, 0));
            EXPECT_EQ(right.rgb(), qRgb(0, 0, 255));
        } else {
            EXPECT_EQ(left.red(), 60);
            EXPECT_EQ(right.red(), 200);
        }
        EXPECT_EQ(right.alpha(), c.alpha ? 128 : 255);
    }
}

// Both the URI and the time have to match. A missing text counts like a wrong one: the outcome is
// Stale and there is no image, although the pixels are intact.
TEST_F(SharedThumbnailsTest, ThumbnailsOfAnotherFileOrVersionAreNeverUsed)
{
    const Texts oldTime{{"Thumb::URI", stamp.uri}, {"Thumb::MTime", "1600000000"}};
    const Texts otherFile{{"Thumb::URI", "file:///home/u/Photos/c.jpg"}, {"Thumb::MTime", stamp.mtime}};
    // Half a stamp. Followed by oldTime[1] after the pixels, it makes a file whose mismatch shows
    // only at its end.
    const Texts uriOnly{{"Thumb::URI", stamp.uri}};
    struct Case { const char *name; Layout layout; };
    const Case cases[] = {
        {"older modification time", {PNG_COLOR_TYPE_RGB, 8, false, oldTime, {}}},
        {"older modification time after the pixels", {PNG_COLOR_TYPE_RGB, 8, false, {}, oldTime}},
        {"matching URI ahead, older time after the pixels", {PNG_COLOR_TYPE_RGB, 8, false, uriOnly, {oldTime[1]}}},
        {"another file", {PNG_COLOR_TYPE_RGB, 8, false, otherFile, {}}},
        {"no modification time", {PNG_COLOR_TYPE_RGB, 8, false, uriOnly, {}}},
        {"no stamp at all", {PNG_COLOR_TYPE_RGB, 8, true, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ThumbnailPng::Thumbnail read = ThumbnailPng::read(place(otherProgramsPng(c.layout)), stamp);
        EXPECT_EQ(read.outcome, Outcome::Stale);
        EXPECT_TRUE(read.image.isNull());
    }
}

TEST_F(SharedThumbnailsTest, DamagedThumbnailsGiveNoImage)
{
    const QByteArray good = otherProgramsPng({PNG_COLOR_TYPE_RGB, 8, false, stampTexts, {}}, 64, 64);
    // The chunk's data starts right after its four-letter type. Without an IDAT, indexOf gives -1
    // and this becomes 3, which the assertion below catches.
    const qsizetype pixels = good.indexOf("IDAT") + 4;
    ASSERT_GT(pixels, 4);
    QByteArray flipped = good;
    // XOR with a non-zero value is sure to change the byte, so the chunk no longer matches its
    // checksum.
    flipped[pixels + 20] = char(flipped[pixels + 20] ^ 0x5A);
    // The header is checked before anything is allocated for the pixels.
    const QByteArray huge = otherProgramsPng({PNG_COLOR_TYPE_RGB, 8, false, stampTexts, {}}, 100000, 1);
    struct Case { const char *name; QByteArray bytes; };
    // The 20-byte cut keeps the 8-byte signature, the length and type of the header chunk and the
    // width, but loses the height.
    const Case cases[] = {
        {"cut inside the pixels", good.left(pixels + 30)},
        {"cut inside the header", good.left(20)},
        {"a flipped byte in the pixels", flipped},
        {"not a PNG", QByteArray("\xff\xd8\xff\xe0 a JPEG, or anything")},
        {"empty", QByteArray()},
        {"wider than any thumbnail", huge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ThumbnailPng::Thumbnail read = ThumbnailPng::read(place(c.bytes), stamp);
        EXPECT_EQ(read.outcome, Outcome::Unreadable);
        EXPECT_TRUE(read.image.isNull());
    }
    // A file that does not exist is reported just like a damaged one.
    EXPECT_EQ(ThumbnailPng::read(folder.path() + QStringLiteral("/missing.png"), stamp).outcome, Outcome::Unreadable);
}

TEST_F(SharedThumbnailsTest, StoredThumbnailsRoundTripAndOtherProgramsReadThem)
{
    const QString photo = root() + QStringLiteral("/a b.jpg");
    QImage picture(1024, 768, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    SharedThumbnails::store(photo, 1700000000, 12345, picture, QSize(4096, 3072));

    // Lossless, in the size that covers a 430 cell, with the stamp ahead of the pixels.
    bool covers = false;
    // Showing 512 x 384 in a 574 x 430 cell enlarges it by 574 / 512, about 1.12. That is below
    // the 1.25 passed here, and the size counts as covering.
    const QImage found = SharedThumbnails::find(photo, 1700000000, QSize(574, 430), &covers, 1.25, QSize(4096, 3072));
    EXPECT_EQ(found.size(), QSize(512, 384));
    EXPECT_TRUE(covers);
    // Both sides are brought to one pixel format, so that only the colours are compared.
    EXPECT_EQ(found.convertToFormat(QImage::Format_RGB888),
              picture.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888));
    QFile file(SharedThumbnails::fileFor(photo, 512));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A chunk's type is followed directly by its keyword, so this finds an uncompressed text chunk
    // and not just the words.
    EXPECT_GT(bytes.indexOf("tEXtThumb::MTime"), 0);
    EXPECT_LT(bytes.indexOf("tEXtThumb::MTime"), bytes.indexOf("IDAT"));

    // Qt's own PNG reader plays the other program here.
    QImageReader reader(file.fileName(), "png");
    const QImage byQt = reader.read();
    EXPECT_EQ(byQt.size(), QSize(512, 384));
    EXPECT_EQ(byQt.text(QStringLiteral("Thumb::URI")), SharedThumbnails::uriFor(photo));
    EXPECT_EQ(byQt.text(QStringLiteral("Thumb::Size")), QStringLiteral("12345"));

    // A newer photo: nothing cached is current, in any size.
    EXPECT_TRUE(SharedThumbnails::find(photo, 1700000001, QSize(574, 430), &covers, 1.25, QSize(4096, 3072)).isNull());
    // The earlier find left this true, so find must also clear it when it has nothing to return.
    EXPECT_FALSE(covers);
}

TEST_F(SharedThumbnailsTest, AStaleOrDamagedSizeIsPassedOverForACurrentOne)
{
    const QString photo = root() + QStringLiteral("/p.jpg");
    SharedThumbnails::store(photo, 1700000000, 1, QImage(1024, 768, QImage::Format_RGB888), QSize(4032, 3024));
    // A file manager refreshed "large" only, after the photo changed; the others are stale or cut.
    SharedThumbnails::store(photo, 1700000500, 1, QImage(256, 192, QImage::Format_RGB888), QSize(4032, 3024));
    // This size is now both out of date and cut short, while the 512 one is intact but still has
    // the older time.
    QFile xxLarge(SharedThumbnails::fileFor(photo, 1024));
    ASSERT_TRUE(xxLarge.resize(100));
    bool covers = true;
    const QImage found = SharedThumbnails::find(photo, 1700000500, QSize(574, 430), &covers, 1.25, QSize(4032, 3024));
    // The smaller image is returned because it is current. It would need enlarging by 574 / 256,
    // about 2.2, so it does not cover the cell.
    EXPECT_EQ(found.size(), QSize(256, 192));
    EXPECT_FALSE(covers);
}

} // namespace
