/*
 * Builds JPEG, HEIC, PNG, WebP and TIFF bytes in memory from a QImage, and draws the pictures to
 * feed them. JPEG goes through libjpeg and HEIC through libheif; PNG and WebP start from Qt's
 * writer and get an orientation chunk spliced in by hand; TIFF is assembled without a codec. One
 * EXIF builder serves JPEG, PNG and WebP, and each container adds its own framing, byte order and
 * checksum or padding. No state is kept between calls, so equal input can be rebuilt wherever a
 * test needs it.
 */
#include "support/TestImages.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <libheif/heif.h>
#include <zlib.h>

namespace TestImages {

QImage quadrants(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd side the right and bottom quadrants get the extra pixel: width 5 gives
            // two columns on the left and three on the right.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            const QColor c = !bottom ? (right ? Qt::green : Qt::red) : (right ? Qt::white : Qt::blue);
            img.setPixelColor(x, y, c);
        }
    }
    return img;
}

QImage ramp(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uint8_t *p = img.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // The texture is computed from the position alone, in the range 0 to 15, so the same
            // size gives the same picture on each call.
            const int noise = ((x * 7 + y * 13) ^ (x * y)) & 15;
            // qMax keeps a one-pixel-wide image from dividing by zero.
            p[0] = uint8_t((x * 255 / qMax(1, width - 1) + noise) & 255);
            p[1] = uint8_t((y * 255 / qMax(1, height - 1) + noise) & 255);
            p[2] = uint8_t(((x + y) * 127 / qMax(1, width + height) + noise) & 255);
        }
    }
    return img;
}

QByteArray claimingSize(QByteArray jpeg, int width, int height)
{
    // indexOf gives -1 for a marker that is absent, so the larger result is the header that
    // exists, and -1 remains only when neither does.
    const qsizetype sof = std::max(jpeg.indexOf(QByteArray("\xFF\xC0", 2)), jpeg.indexOf(QByteArray("\xFF\xC2", 2)));
    if (sof < 0 || sof + 9 > jpeg.size())
        return {};
    // After the two marker bytes come a two-byte length and one byte of sample precision, so
    // height starts at offset 5 and width at 7, both high byte first. A width of 300 is stored as
    // 1 and 44.
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

namespace {

void put16(std::vector<uint8_t> &v, int x)
{
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}
void put32(std::vector<uint8_t> &v, uint32_t x)
{
    put16(v, int(x >> 16));
    put16(v, int(x & 0xFFFF));
}

// A big-endian EXIF block: IFD0 with the orientation (and, for camera photos, the date and a
// GPS IFD pointer), plus the GPS IFD.
std::vector<uint8_t> exifBlock(int orientation, bool camera)
{
    // Offsets inside the block count from the first 'M', not from "Exif", so the directory that
    // follows the eight-byte TIFF header is at offset 8.
    std::vector<uint8_t> v = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42};
    put32(v, 8);
    const int entries = camera ? 3 : 1;
    put16(v, entries);
    // The first free offset after the directory: entry count, twelve bytes per entry and the
    // next-directory link. With three entries it is 8 + 2 + 36 + 4 = 50, so the date lies at 50
    // and the GPS directory at 70. Adding an entry means changing the entry count too, or both
    // pointers go astray.
    const uint32_t afterIfd0 = 8 + 2 + 12 * entries + 4;
    // Orientation.
    put16(v, 0x0112);
    put16(v, 3);
    put32(v, 1);
    // A 16-bit value sits in the first half of the four-byte value field in big-endian order, and
    // the zero after it fills the rest.
    put16(v, orientation);
    put16(v, 0);
    if (camera) {
        put16(v, 0x0132);   // DateTime
        put16(v, 2);
        put32(v, 20);
        put32(v, afterIfd0);
        put16(v, 0x8825);   // GPS IFD pointer
        put16(v, 4);
        put32(v, 1);
        put32(v, afterIfd0 + 20);
    }
    // A zero link ends the directory chain; the GPS directory is reached through its pointer entry
    // instead.
    put32(v, 0);
    if (camera) {
        // Nineteen characters and the terminating zero make exactly the 20 bytes that the entry's
        // count and the GPS offset rely on.
        const char date[20] = "2024:05:01 12:34:56";
        v.insert(v.end(), date, date + 20);
        put16(v, 1);        // GPS IFD: latitude ref
        put16(v, 0x0001);
        put16(v, 2);
        put32(v, 2);
        // Two bytes fit in the value field, so "N" and its terminator are stored in place, padded
        // to four.
        v.push_back('N');
        v.push_back(0);
        put16(v, 0);
        put32(v, 0);
    }
    return v;
}

// pub has to stay the first member: libjpeg hands back a pointer to it, which the error handler
// casts to the whole struct to find the jump buffer.
struct ErrorJump {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

} // namespace

QByteArray jpeg(const QImage &source, const JpegOptions &o)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info {};
    ErrorJump err {};
    info.err = jpeg_std_error(&err.pub);
    // libjpeg's default handler exits the process, which would end the whole test run. This one
    // jumps back to the setjmp below, and the caller gets an empty array.
    err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJump *>(c->err)->jump, 1); };
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    // Set before the first libjpeg call that can fail. The zeroed info lets the destroy call work
    // even if creation itself failed.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    if (o.grayscale) {
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
    } else if (o.adobeCmyk) {
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
    } else {
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
    }
    // The defaults depend on in_color_space and overwrite earlier choices, so the input format is
    // set before this call and the colour space, quality and sampling after it.
    jpeg_set_defaults(&info);
    if (o.adobeCmyk)
        jpeg_set_colorspace(&info, JCS_YCCK);
    jpeg_set_quality(&info, o.quality, TRUE);
    // Chroma components are sampled 1x1 by default against 2x2 for luma; lowering luma to 1x1
    // makes the two equal, hence no subsampling.
    if (o.chroma444)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (o.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Extra markers are accepted only between jpeg_start_compress and the first scanline, so EXIF
    // and ICC are written here.
    if (o.orientation > 0) {
        const std::vector<uint8_t> exif = exifBlock(o.orientation, o.withCameraExif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
    }
    if (!o.icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(o.icc.constData()), unsigned(o.icc.size()));
    // Four bytes per pixel is the widest case, CMYK; RGB and grayscale use only the front of the
    // row.
    std::vector<uint8_t> row(size_t(rgb.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const uint8_t *src = rgb.constScanLine(int(info.next_scanline));
        for (int x = 0; x < rgb.width(); ++x) {
            const uint8_t r = src[3 * x], g = src[3 * x + 1], b = src[3 * x + 2];
            if (o.grayscale) {
                // The weights add up to 1000, so white stays 255 and pure red becomes 255 * 299 /
                // 1000 = 76.
                row[x] = uint8_t((r * 299 + g * 587 + b * 114) / 1000);
            } else if (o.adobeCmyk) {
                // Naive CMYK with no black generation, stored inverted (255 = no ink).
                row[4 * x] = r;
                row[4 * x + 1] = g;
                row[4 * x + 2] = b;
                row[4 * x + 3] = 255;
            } else {
                row[3 * x] = r;
                row[3 * x + 1] = g;
                row[3 * x + 2] = b;
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // finish_compress has flushed the last bytes and set out and outSize. Destroying info does not
    // release that buffer, so it is copied and then freed here.
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    std::free(out);
    return bytes;
}

QByteArray heic(const QImage &source, int orientation)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_context *ctx = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(ctx, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // libheif may pad its rows, so stride can exceed width * 3 and the picture has to be copied
    // row by row.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    heif_encoding_options *options = heif_encoding_options_alloc();
    // libheif numbers its orientations 1 to 8 as EXIF does, so the value converts directly.
    options->image_orientation = heif_orientation(orientation);
    heif_context_encode_image(ctx, image, encoder, options, nullptr);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    QByteArray bytes;
    heif_writer writer {};
    writer.writer_api_version = 1;
    // libheif passes the finished file to this callback, and userdata is the array handed to
    // heif_context_write below.
    writer.write = [](heif_context *, const void *data, size_t size, void *userdata) {
        static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    heif_context_write(ctx, &writer, &bytes);
    heif_context_free(ctx);
    return bytes;
}

QByteArray png(const QImage &image)
{
    return encoded(image, "png");
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.write(image);
    return bytes;
}

namespace {

// The EXIF block as PNG and WebP hold it: the TIFF structure without JPEG's "Exif\0\0".
QByteArray bareExif(int orientation)
{
    const std::vector<uint8_t> block = exifBlock(orientation, false);
    // Offsets in the block already count from the TIFF header, so dropping the six bytes before it
    // leaves them valid.
    return QByteArray(reinterpret_cast<const char *>(block.data()) + 6, qsizetype(block.size() - 6));
}

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void appendBe32(QByteArray &out, quint32 value)
{
    for (int i = 3; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray riffChunk(QByteArrayView fourcc, const QByteArray &data)
{
    QByteArray chunk = fourcc.toByteArray();
    // The size field leaves out both the eight-byte chunk header and the padding. Five bytes of
    // data are recorded as 5 but take 8 + 5 + 1 = 14 bytes, since RIFF chunks start on even
    // offsets.
    appendLe(chunk, quint32(data.size()), 4);
    chunk += data;
    if (data.size() & 1)
        chunk.append('\0');
    return chunk;
}

} // namespace

QByteArray png(const QImage &image, int orientation)
{
    QByteArray bytes = png(image);
    const QByteArray exif = bareExif(orientation);
    QByteArray chunk;
    appendBe32(chunk, quint32(exif.size()));
    const QByteArray typed = QByteArray("eXIf") + exif;
    chunk += typed;
    // A PNG checksum covers the chunk type and data but not the length, which is why the two are
    // joined first.
    appendBe32(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
    // The signature is 8 bytes and IHDR is 4 + 4 + 13 + 4 = 25, so the chunk goes in at offset 33.
    bytes.insert(8 + 25, chunk);   // after the signature and IHDR
    return bytes;
}

QByteArray webp(const QImage &image, int orientation)
{
    const QByteArray simple = encoded(image, "webp");
    QByteArray chunks;
    bool alpha = false;
    // The first chunk follows "RIFF", the file size and "WEBP", twelve bytes in all.
    for (qsizetype at = 12; at + 8 <= simple.size();) {
        const QByteArray fourcc = simple.mid(at, 4);
        const quint32 length = quint32(uchar(simple[at + 4])) | quint32(uchar(simple[at + 5])) << 8
                             | quint32(uchar(simple[at + 6])) << 16 | quint32(uchar(simple[at + 7])) << 24;
        alpha = alpha || fourcc == "ALPH";
        // An extended header from Qt is dropped because a new one is written below; a file may
        // have only one.
        if (fourcc != "VP8X")
            chunks += riffChunk(fourcc, simple.mid(at + 8, length));
        // Chunks of odd length are followed by a padding byte that their length does not count.
        at += 8 + length + (length & 1);
    }
    QByteArray header;
    header.append(char(0x08 | (alpha ? 0x10 : 0)));   // EXIF present, and alpha
    appendLe(header, 0, 3);
    // The canvas sides are stored less one in 24 bits, so 64 is written as 63.
    appendLe(header, quint32(image.width() - 1), 3);
    appendLe(header, quint32(image.height() - 1), 3);
    // VP8X has to come first in the file, and the RIFF size written below counts from "WEBP" on.
    const QByteArray body = QByteArray("WEBP") + riffChunk("VP8X", header) + chunks + riffChunk("EXIF", bareExif(orientation));
    QByteArray out("RIFF");
    appendLe(out, quint32(body.size()), 4);
    return out + body;
}

QByteArray tiff(const QImage &source, const TiffOptions &o)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const quint32 w = quint32(image.width()), h = quint32(image.height());
    const bool planar = o.layout == TiffOptions::PlanarRgb16;
    const bool deep = o.layout == TiffOptions::Rgb16 || planar;
    const quint32 samples = o.layout == TiffOptions::Cmyk8 ? 4 : 3;
    const quint32 sampleBytes = deep ? 2 : 1;
    const quint32 imageBytes = w * h * samples * sampleBytes;
    // Header, one directory of eleven entries, then its arrays, then the pixels.
    const quint32 arrays = 8 + 2 + 11 * 12 + 4;
    // The arrays start at 8 + 2 + 132 + 4 = 146. Bits per sample take 8 bytes and the strip
    // offsets and sizes 16 each, so pixels start at 186. Each array has four slots whatever the
    // sample count, which keeps these offsets fixed.
    const quint32 pixels = arrays + 8 + 16 + 16;
    QByteArray out("II*\0", 4);
    appendLe(out, 8, 4);
    appendLe(out, 11, 2);
    auto entry = [&out](int tag, int type, quint32 count, quint32 value) {
        appendLe(out, quint32(tag), 2);
        appendLe(out, quint32(type), 2);
        appendLe(out, count, 4);
        // A single 16-bit value is stored in the field itself and padded to four bytes; in other
        // cases the field holds a 32-bit value or an offset.
        appendLe(out, value, type == 3 && count == 1 ? 2 : 4);
        if (type == 3 && count == 1)
            appendLe(out, 0, 2);
    };
    const quint32 strips = planar ? samples : 1;
    // TIFF wants entries in ascending tag order, and their number must match the eleven written
    // above.
    entry(256, 4, 1, w);
    entry(257, 4, 1, h);
    entry(258, 3, samples, arrays);                 // bits per sample, behind an offset
    entry(259, 3, 1, 1);                            // uncompressed
    entry(262, 3, 1, samples == 4 ? 5 : 2);         // separated (CMYK) or RGB
    // One strip's offset fits in the entry. Planar images have three, so the entry points to the
    // array at 146 + 8 = 154, and the sizes follow at 170.
    entry(273, 4, strips, strips == 1 ? pixels : arrays + 8);
    entry(274, 3, 1, quint32(o.orientation));
    entry(277, 3, 1, samples);
    entry(278, 4, 1, h);                            // one strip per plane
    entry(279, 4, strips, strips == 1 ? imageBytes : arrays + 24);
    entry(284, 3, 1, planar ? 2 : 1);
    appendLe(out, 0, 4);
    for (quint32 i = 0; i < 4; ++i)
        appendLe(out, deep ? 16 : 8, 2);
    for (quint32 i = 0; i < 4; ++i)
        appendLe(out, pixels + i * imageBytes / samples, 4);   // strip offsets (when planar)
    for (quint32 i = 0; i < 4; ++i)
        appendLe(out, imageBytes / samples, 4);                // strip sizes (when planar)
    auto sample = [&](quint32 x, quint32 y, quint32 c) -> quint32 {
        const uchar *p = image.constScanLine(int(y)) + 3 * x;
        if (samples == 4)
            return c < 3 ? 255u - p[c] : 0u;   // no black ink: the colour is all in C, M and Y
        return p[c];
    };
    // Planar output walks the whole image once per colour, while interleaved output walks it once
    // and writes all samples of a pixel together. Multiplying by 257 spreads 8 bits over the full
    // 16-bit range: 255 becomes 65535 and 128 becomes 32896.
    for (quint32 plane = 0; plane < (planar ? samples : 1); ++plane)
        for (quint32 y = 0; y < h; ++y)
            for (quint32 x = 0; x < w; ++x)
                for (quint32 c = planar ? plane : 0; c < (planar ? plane + 1 : samples); ++c)
                    appendLe(out, deep ? sample(x, y, c) * 257 : sample(x, y, c), int(sampleBytes));
    return out;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Opening truncates an existing file, and a short write counts as failure. The folder must
    // already exist.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool hasAppMarker(const QByteArray &jpeg, int n)
{
    const auto *b = reinterpret_cast<const uint8_t *>(jpeg.constData());
    // Starts past the two-byte start-of-image marker, which has no length field.
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && b[i] == 0xFF) {
        const int marker = b[i + 1];
        // Compressed data follows the start of scan and cannot be stepped through by segment
        // lengths, so the search ends there.
        if (marker == 0xDA)
            break;
        if (marker == 0xE0 + n)
            return true;
        // The length counts its own two bytes but not the marker's, so a length of 16 moves on by
        // 18.
        i += 2 + ((b[i + 2] << 8) | b[i + 3]);
    }
    return false;
}

bool near(QRgb actual, QColor expected, int tolerance)
{
    // Each channel is compared separately and the limit is included: at tolerance 40, (215, 40,
    // 40) still passes for pure red.
    return qAbs(qRed(actual) - expected.red()) <= tolerance && qAbs(qGreen(actual) - expected.green()) <= tolerance
        && qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

} // namespace TestImages
