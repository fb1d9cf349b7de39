#include "platform/photolibrary/ThumbnailPng.h"

#include "platform/imaging/codec/PngSamples.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace ThumbnailPng {

namespace {

// The standard's largest thumbnail is 1024; other programs may write bigger ones, but nothing
// a grid or a preview needs comes near this, and a damaged header cannot ask for more.
constexpr png_uint_32 maxSide = 4096;
// libpng's own buffers (rows, a chunk's data, an unpacked text) stay far below this for any
// image within maxSide, the pixels going to the QImage; but a damaged chunk length made it
// ask for a gigabyte for a text, and it checks no such length itself.
constexpr png_alloc_size_t maxAllocation = 8 * 1024 * 1024;

png_voidp allocate(png_structp, png_alloc_size_t size)
{
    return size > maxAllocation ? nullptr : std::malloc(size);   // libpng fails cleanly on null
}

void release(png_structp, png_voidp memory)
{
    std::free(memory);
}

[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp)
{
}

// True or false once the texts read so far decide it; nothing while the stamp is incomplete.
std::optional<bool> stampMatches(png_structp png, png_infop info, const Stamp &stamp)
{
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    bool uri = false;
    bool mtime = false;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView key(texts[i].key);
        const QByteArrayView value(texts[i].text);
        if (key == "Thumb::URI") {
            if (value != stamp.uri)
                return false;
            uri = true;
        } else if (key == "Thumb::MTime") {
            if (value != stamp.mtime)
                return false;
            mtime = true;
        }
    }
    if (uri && mtime)
        return true;
    return std::nullopt;
}

// One read: the file and libpng's state, released on every path.
struct Reader
{
    FILE *file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    QImage image;
    std::vector<png_bytep> rows;

    ~Reader()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

// libpng reports an error by jumping back into this function, so it keeps nothing of its own
// that needs destroying: all of that lives in the reader.
Outcome decode(Reader &r, const Stamp &stamp)
{
    if (setjmp(png_jmpbuf(r.png)))
        return Outcome::Unreadable;
    png_init_io(r.png, r.file);
    png_set_user_limits(r.png, maxSide, maxSide);
    png_read_info(r.png, r.info);
    // Writers put the stamp ahead of the pixels (we do): a stale thumbnail is known here.
    const std::optional<bool> stampBefore = stampMatches(r.png, r.info, stamp);
    if (stampBefore.has_value() && !*stampBefore)
        return Outcome::Stale;

    const auto format = prepareEightBitSamples(r.png, r.info);
    if (!format)
        return Outcome::Unreadable;

    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    r.image = QImage(int(width), int(height), *format);
    if (r.image.isNull() || png_get_rowbytes(r.png, r.info) > size_t(r.image.bytesPerLine()))
        return Outcome::Unreadable;
    uchar *bits = r.image.bits();
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] = bits + qsizetype(y) * r.image.bytesPerLine();
    png_read_image(r.png, r.rows.data());   // also checks the pixel data's checksum

    if (!stampBefore.has_value()) {
        png_read_end(r.png, r.info);   // the stamp may follow the pixels
        if (stampMatches(r.png, r.info, stamp) != std::optional<bool>(true))
            return Outcome::Stale;
    }
    return Outcome::Current;
}

struct Writer
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    QByteArray out;

    ~Writer()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

void append(png_structp png, png_bytep data, size_t length)
{
    static_cast<Writer *>(png_get_io_ptr(png))->out.append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void flush(png_structp)
{
}

// As decode: nothing here outlives a jump back.
bool write(Writer &w, const QImage &image, int colorType, std::vector<png_text> &texts, std::vector<png_bytep> &rows)
{
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_write_fn(w.png, &w, append, flush);
    png_set_IHDR(w.png, w.info, png_uint_32(image.width()), png_uint_32(image.height()), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Chosen by measuring 512-px photo thumbnails: rows filtered "sub" or "up" and run-length
    // deflate decode about 40% faster than libpng's defaults (every filter, level 6 or 1), and
    // come out a little smaller than level 1 with every filter while costing less to write.
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_compression_strategy(w.png, Z_RLE);
    png_set_text(w.png, w.info, texts.data(), int(texts.size()));   // before the pixels
    png_write_info(w.png, w.info);
    png_write_image(w.png, rows.data());
    png_write_end(w.png, nullptr);
    return true;
}

} // namespace

Thumbnail read(const QString &file, const Stamp &stamp)
{
    Reader r;
    r.file = std::fopen(QFile::encodeName(file).constData(), "rb");
    if (!r.file)
        return {};
    // Big enough for a 512-px thumbnail in a few reads; only the head of a stale one is used.
    std::setvbuf(r.file, nullptr, _IOFBF, 64 * 1024);
    r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning, nullptr, allocate, release);
    if (!r.png)
        return {};
    r.info = png_create_info_struct(r.png);
    if (!r.info)
        return {};
    const Outcome outcome = decode(r, stamp);
    if (outcome != Outcome::Current)
        return {outcome, {}};
    // Colour is handed on in 32-bit pixels, the format Qt scales, draws and uploads without a
    // conversion of its own (scaling a cell from RGB888 costs twice as much). Qt converts
    // faster than libpng's filler and byte-order transforms would while decoding.
    if (r.image.format() == QImage::Format_RGB888)
        return {outcome, std::move(r.image).convertToFormat(QImage::Format_RGB32)};
    if (r.image.format() == QImage::Format_RGBA8888)
        return {outcome, std::move(r.image).convertToFormat(QImage::Format_ARGB32)};
    return {outcome, std::move(r.image)};
}

QByteArray encode(const QImage &source, const QList<std::pair<QByteArray, QByteArray>> &texts)
{
    QImage image;
    int colorType = PNG_COLOR_TYPE_RGB;
    if (source.format() == QImage::Format_Grayscale8) {
        image = source;
        colorType = PNG_COLOR_TYPE_GRAY;
    } else if (source.hasAlphaChannel()) {
        image = source.convertToFormat(QImage::Format_RGBA8888);
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    } else {
        image = source.convertToFormat(QImage::Format_RGB888);
    }
    if (image.isNull())
        return {};

    std::vector<png_text> chunks(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // libpng copies the texts and never writes through these pointers.
        chunks[size_t(i)].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[size_t(i)].key = const_cast<char *>(texts[i].first.constData());
        chunks[size_t(i)].text = const_cast<char *>(texts[i].second.constData());
        chunks[size_t(i)].text_length = size_t(texts[i].second.size());
    }
    std::vector<png_bytep> rows(size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(image.constScanLine(y));   // read only

    Writer w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!w.png)
        return {};
    w.info = png_create_info_struct(w.png);
    if (!w.info || !write(w, image, colorType, chunks, rows))
        return {};
    return std::move(w.out);
}

} // namespace ThumbnailPng
