#include "platform/imaging/codec/PngDecoder.h"

#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/codec/ExifOrientation.h"
#include "platform/imaging/codec/PngSamples.h"
#include "platform/imaging/codec/QtFormatDecoder.h"
#include "platform/imaging/pixels/Orientation.h"

#include <QColorSpace>
#include <QPointF>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <vector>

namespace imaging::png {

namespace {

// libpng's own buffers (a row, a chunk's data, zlib's window) stay far below this for any
// picture within kMaxSide, the pixels going to the QImage; a damaged chunk length would
// otherwise have it ask for a gigabyte, as it checks no such length itself.
constexpr png_alloc_size_t kMaxAllocation = 8 * 1024 * 1024;
// Deflate never turns one byte into more than 1,032, so the pixel data cannot be larger.
constexpr qint64 kDeflateExpansion = 1032;

struct Reader
{
    const uint8_t *data = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool refused = false;   // an allocation over the cap was asked for
    png_structp png = nullptr;
    png_infop info = nullptr;
    QImage image;
    std::vector<png_bytep> rows;
    int orientation = 1;
    QByteArray icc;

    explicit Reader(QByteArrayView bytes)
        : data(reinterpret_cast<const uint8_t *>(bytes.data())), size(size_t(bytes.size()))
    {
    }
    ~Reader()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
};

png_voidp allocate(png_structp png, png_alloc_size_t size)
{
    if (size > kMaxAllocation) {
        static_cast<Reader *>(png_get_mem_ptr(png))->refused = true;
        return nullptr;   // libpng fails cleanly on null
    }
    return std::malloc(size);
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

void readBytes(png_structp png, png_bytep out, size_t length)
{
    auto *r = static_cast<Reader *>(png_get_io_ptr(png));
    if (length > r->size - r->position)
        png_error(png, "truncated");
    std::memcpy(out, r->data + r->position, length);
    r->position += length;
}

bool create(Reader &r)
{
    r.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning, &r, allocate, release);
    if (!r.png)
        return false;
    r.info = png_create_info_struct(r.png);
    return r.info != nullptr;
}

// libpng reports an error by jumping back into the function that set the jump, so these keep
// nothing of their own that needs destroying: all of that lives in the reader.
bool readInfo(Reader &r)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_read_fn(r.png, &r, readBytes);
    png_set_user_limits(r.png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(r.png, kMaxAllocation);
    // Texts and palettes of suggestions are never used: skipped unread, compressed ones too.
    static const png_byte unused[] = "tEXt\0zTXt\0iTXt\0sPLT";
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, unused, 4);
    png_read_info(r.png, r.info);
    png_bytep exif = nullptr;
    png_uint_32 exifSize = 0;
    // Only an eXIf ahead of the pixels counts, for the header and the decode alike.
    if (png_get_eXIf_1(r.png, r.info, &exifSize, &exif) != 0 && exif)
        r.orientation = exifBlockOrientation(exif, exifSize);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileSize = 0;
    if (png_get_iCCP(r.png, r.info, &name, &compression, &profile, &profileSize) != 0 && profile && profileSize >= 128) {
        r.icc = QByteArray(reinterpret_cast<const char *>(profile), qsizetype(profileSize));
    } else if (!png_get_valid(r.png, r.info, PNG_INFO_sRGB)) {
        // Without a profile, a gamma and primaries describe the colours as well.
        double gamma = 0.0;
        double wx = 0, wy = 0, rx = 0, ry = 0, gx = 0, gy = 0, bx = 0, by = 0;
        if (png_get_gAMA(r.png, r.info, &gamma) != 0 && gamma > 0.0
            && png_get_cHRM(r.png, r.info, &wx, &wy, &rx, &ry, &gx, &gy, &bx, &by) != 0) {
            const QColorSpace space(QPointF(wx, wy), QPointF(rx, ry), QPointF(gx, gy), QPointF(bx, by),
                                    QColorSpace::TransferFunction::Gamma, float(1.0 / gamma));
            if (space.isValid())
                r.icc = space.iccProfile();
        }
    }
    return true;
}

QSize storedSize(const Reader &r)
{
    return QSize(int(png_get_image_width(r.png, r.info)), int(png_get_image_height(r.png, r.info)));
}

// Sets up the transforms to 8-bit samples and makes the image the rows go into.
bool prepare(Reader &r)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    const auto format = prepareEightBitSamples(r.png, r.info);
    if (!format)
        return false;
    const QSize size = storedSize(r);
    r.image = QImage(size, *format);
    r.refused = r.image.isNull();
    if (r.image.isNull() || png_get_rowbytes(r.png, r.info) > size_t(r.image.bytesPerLine()))
        return false;
    r.rows.resize(size_t(size.height()));
    for (int y = 0; y < size.height(); ++y)
        r.rows[size_t(y)] = r.image.scanLine(y);
    return true;
}

bool readPixels(Reader &r)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_read_image(r.png, r.rows.data());   // also checks the pixel data's checksums
    return true;
}

} // namespace

std::optional<ImageHeader> readHeader(QByteArrayView bytes)
{
    Reader r(bytes);
    if (!create(r) || !readInfo(r))
        return std::nullopt;
    const QSize stored = storedSize(r);
    if (stored.isEmpty())
        return std::nullopt;
    return ImageHeader{displaySize(stored, r.orientation), r.orientation, "png"};
}

DecodedImage decode(QByteArrayView bytes)
{
    DecodedImage result;
    Reader r(bytes);
    if (!create(r)) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    if (!readInfo(r)) {
        result.failure = r.refused ? DecodeFailure::TooLarge : DecodeFailure::Damaged;
        return result;
    }
    const QSize stored = storedSize(r);
    if (exceedsLimits(stored)) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    // Every row costs its filter byte and its samples at the stored depth; a file whose
    // compressed data cannot hold that many is cut short or lying, and no buffer is made for it.
    const qint64 rawBytes = (qint64(png_get_rowbytes(r.png, r.info)) + 1) * stored.height();
    if (rawBytes > kDeflateExpansion * qint64(bytes.size())) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    if (!affordable(stored, bytes.size())) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    if (!prepare(r) || !readPixels(r)) {
        result.failure = r.refused ? DecodeFailure::TooLarge : DecodeFailure::Damaged;
        return result;
    }
    r.rows.clear();
    // sRGB is what a JPEG without a profile means anyway; only another space is worth carrying.
    if (!r.icc.isEmpty() && QColorSpace::fromIccProfile(r.icc) != QColorSpace(QColorSpace::SRgb))
        result.iccProfile = r.icc;
    result.fullSize = displaySize(stored, r.orientation);
    QImage flat = qtformat::flattenedForJpeg(std::move(r.image));
    if (flat.isNull()) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    result.image = orientedImage(flat, r.orientation);
    if (result.image.isNull())
        result.failure = DecodeFailure::TooLarge;
    return result;
}

} // namespace imaging::png
