#include "platform/imaging/FormatClaims.h"

#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/codec/ExifOrientation.h"
#include "platform/imaging/pixels/Orientation.h"

namespace imaging {

namespace {

// Bounds-checked little- and big-endian reads; out of range reads as zero.
class Bytes {
public:
    explicit Bytes(QByteArrayView bytes, bool bigEndian = false)
        : m_data(reinterpret_cast<const uint8_t *>(bytes.data())), m_size(quint64(bytes.size())), m_big(bigEndian)
    {
    }
    [[nodiscard]] bool has(quint64 offset, quint64 length) const { return offset <= m_size && length <= m_size - offset; }
    [[nodiscard]] quint32 u8(quint64 o) const { return has(o, 1) ? m_data[o] : 0; }
    [[nodiscard]] quint32 u16(quint64 o) const
    {
        if (!has(o, 2))
            return 0;
        return m_big ? quint32(m_data[o]) << 8 | m_data[o + 1] : quint32(m_data[o + 1]) << 8 | m_data[o];
    }
    [[nodiscard]] quint32 u24(quint64 o) const { return has(o, 3) ? u16(o) | u8(o + 2) << 16 : 0; }
    [[nodiscard]] quint32 u32(quint64 o) const
    {
        if (!has(o, 4))
            return 0;
        return m_big ? u16(o) << 16 | u16(o + 2) : u16(o + 2) << 16 | u16(o);
    }
    [[nodiscard]] const uint8_t *at(quint64 o) const { return m_data + o; }
    [[nodiscard]] quint64 size() const { return m_size; }

private:
    const uint8_t *m_data;
    quint64 m_size;
    bool m_big;
};

FormatClaim refused(DecodeFailure failure)
{
    FormatClaim c;
    c.refusal = failure;
    return c;
}

// Refused with what the header said kept, for the header-only answer.
FormatClaim refused(FormatClaim c, DecodeFailure failure)
{
    c.refusal = failure;
    return c;
}

// The checks every format shares, once its own are passed.
FormatClaim checked(FormatClaim c, qint64 fileBytes)
{
    if (c.refusal != DecodeFailure::None)
        return c;
    if (c.stored.isEmpty())
        c.refusal = DecodeFailure::Damaged;
    else if (exceedsLimits(c.stored) || !affordable(c.stored, fileBytes))
        c.refusal = DecodeFailure::TooLarge;
    return c;
}

FormatClaim bmp(const Bytes b)
{
    FormatClaim c;
    const quint32 dataOffset = b.u32(10);
    const quint32 headerSize = b.u32(14);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    if (headerSize == 12) {   // the old OS/2 header: unsigned 16-bit sides, never compressed
        width = b.u16(18);
        height = b.u16(20);
        bits = b.u16(24);
    } else if (headerSize >= 40 && b.has(14, 40)) {
        width = qint32(b.u32(18));
        height = qint32(b.u32(22));   // negative for rows stored top down
        bits = b.u16(28);
        compression = b.u32(30);
    } else {
        return refused(DecodeFailure::Damaged);
    }
    height = qAbs(height);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || bits == 0 || bits > 32)
        return refused(width > kMaxSide || height > kMaxSide ? DecodeFailure::TooLarge : DecodeFailure::Damaged);
    c.stored = QSize(int(width), int(height));
    const qint64 available = qint64(b.size()) - dataOffset;
    switch (compression) {
    case 0:   // plain rows, each padded to four bytes
    case 3:   // the same, with bit masks
    case 6: {
        const qint64 row = (width * bits + 31) / 32 * 4;
        if (dataOffset > b.size() || row * (height - 1) + (width * bits + 7) / 8 > available)
            return refused(c, DecodeFailure::Damaged);
        break;
    }
    case 1:   // RLE8 and RLE4: a run of two bytes covers at most 255 pixels
    case 2:
        if (dataOffset > b.size() || width * height > available * 128)
            return refused(c, DecodeFailure::Damaged);
        break;
    default:   // embedded JPEG or PNG, CMYK and the like: Qt's reader has none of them
        return refused(c, DecodeFailure::Unsupported);
    }
    return c;
}

FormatClaim gif(const Bytes b)
{
    // The first frame is drawn on a canvas of the logical screen's size.
    FormatClaim c;
    c.stored = QSize(int(b.u16(6)), int(b.u16(8)));
    if (qint64(c.stored.width()) * c.stored.height() > qint64(b.size()) * kMaxExpansion)
        return refused(c, DecodeFailure::Damaged);
    return c;
}

// The first image of a TIFF file, the one Qt's reader decodes.
FormatClaim tiff(QByteArrayView bytes)
{
    const Bytes b(bytes, bytes.startsWith("MM"));
    const quint64 ifd = b.u32(4);
    const quint32 entries = b.u16(ifd);
    if (ifd < 8 || entries == 0 || !b.has(ifd + 2, quint64(entries) * 12))
        return refused(DecodeFailure::Damaged);
    quint32 width = 0, height = 0, compression = 1, samples = 1, planar = 1, orientation = 1, sampleFormat = 1;
    quint32 bits = 1;
    for (quint32 i = 0; i < entries; ++i) {
        const quint64 e = ifd + 2 + quint64(i) * 12;
        const quint32 tag = b.u16(e);
        const quint32 type = b.u16(e + 2);
        const quint32 count = b.u32(e + 4);
        // SHORT (3) values sit in the first half of the field, LONG (4) values fill it.
        const quint32 value = type == 3 ? b.u16(e + 8) : type == 4 ? b.u32(e + 8) : 0;
        switch (tag) {
        case 256: width = value; break;
        case 257: height = value; break;
        case 258:
            // One size per sample: inline for up to two, else behind an offset. They are
            // alike in every file Qt reads; the largest is what decoding has to carry.
            if (type == 3 && count > 2) {
                bits = 0;
                for (quint32 s = 0; s < qMin<quint32>(count, 16); ++s)
                    bits = qMax(bits, b.u16(quint64(b.u32(e + 8)) + 2 * s));
            } else {
                bits = value;
            }
            break;
        case 259: compression = value; break;
        case 274: orientation = value; break;
        case 277: samples = value; break;
        case 284: planar = value; break;
        case 339: sampleFormat = value; break;
        default: break;
        }
    }
    FormatClaim c;
    if (width == 0 || height == 0 || width > quint32(kMaxSide) || height > quint32(kMaxSide))
        return refused(width > quint32(kMaxSide) || height > quint32(kMaxSide) ? DecodeFailure::TooLarge : DecodeFailure::Damaged);
    c.stored = QSize(int(width), int(height));
    c.orientation = validOrientation(int(orientation));
    if (bits == 0 || bits > 64 || samples == 0 || samples > 16)
        return refused(c, DecodeFailure::Damaged);
    // Samples of more than eight bits in separate planes (one plane per colour) are read by
    // Qt as if they were interleaved: a mostly black picture. Not a picture to pass off as
    // the photo.
    if (planar == 2 && samples > 1 && (bits > 8 || sampleFormat == 3))
        return refused(c, DecodeFailure::Unsupported);
    // Qt reads deeper samples into 64 bits a pixel, floats into 128.
    const qint64 pixelBytes = bits <= 8 ? 4 : bits <= 16 ? 8 : 16;
    if (qint64(width) * height * pixelBytes > kMaxImageBytes)
        return refused(c, DecodeFailure::TooLarge);
    const qint64 decoded = (qint64(width) * samples * bits + 7) / 8 * height;
    const qint64 ceiling = compression == 1 ? 1 : kMaxExpansion;
    if (decoded > qint64(b.size()) * ceiling)
        return refused(c, DecodeFailure::Damaged);
    return c;
}

FormatClaim webp(const Bytes b)
{
    FormatClaim c;
    QSize frame;
    quint64 at = 12;
    // Chunks follow one another, each padded to an even length.
    while (b.has(at, 8)) {
        const QByteArrayView fourcc(reinterpret_cast<const char *>(b.at(at)), 4);
        const quint64 length = b.u32(at + 4);
        const quint64 data = at + 8;
        const quint64 available = qMin<quint64>(length, b.size() - data);
        if (fourcc == "VP8X" && available >= 10) {
            c.stored = QSize(int(b.u24(data + 4) + 1), int(b.u24(data + 7) + 1));
        } else if (fourcc == "VP8 " && available >= 10 && frame.isEmpty()) {
            if (b.u8(data + 3) != 0x9d || b.u8(data + 4) != 0x01 || b.u8(data + 5) != 0x2a)
                return refused(DecodeFailure::Damaged);
            frame = QSize(int(b.u16(data + 6) & 0x3fff), int(b.u16(data + 8) & 0x3fff));
        } else if (fourcc == "VP8L" && available >= 5 && frame.isEmpty()) {
            if (b.u8(data) != 0x2f)
                return refused(DecodeFailure::Damaged);
            const quint32 sides = b.u32(data + 1);
            frame = QSize(int((sides & 0x3fff) + 1), int(((sides >> 14) & 0x3fff) + 1));
        } else if (fourcc == "EXIF" && available > 0) {
            c.orientation = exifBlockOrientation(b.at(data), size_t(available));
        }
        if (length > b.size() - data)
            break;
        at = data + length + (length & 1);
    }
    if (c.stored.isEmpty())
        c.stored = frame;   // a simple file: the frame is the picture
    return c;
}

} // namespace

FormatClaim claimOf(ImageFormat format, QByteArrayView bytes)
{
    const qint64 size = bytes.size();
    switch (format) {
    case ImageFormat::Bmp: return checked(bmp(Bytes(bytes)), size);
    case ImageFormat::Gif: return checked(gif(Bytes(bytes)), size);
    case ImageFormat::Tiff: return checked(tiff(bytes), size);
    case ImageFormat::WebP: return checked(webp(Bytes(bytes)), size);
    default: return refused(DecodeFailure::NotAnImage);
    }
}

} // namespace imaging
