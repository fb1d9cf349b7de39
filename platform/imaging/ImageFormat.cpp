/*
 * Recognises a picture's container from its leading bytes and gives each known format a short
 * lower-case name. Fixed signatures are compared first; a file with "ftyp" at offset 4 is then put
 * to libheif, or to a list of brands when that library is not available. What matches nothing is
 * Unknown, which has an empty name.
 */
#include "platform/imaging/ImageFormat.h"

#include "platform/imaging/codec/HeifDecoder.h"

#include <libheif/heif.h>

namespace imaging {

namespace {

// Without libheif to ask, a HEIF file is still known by the brands its type box lists, so
// it can be called "not supported" rather than "not an image".
bool hasHeifBrand(const QByteArray &head)
{
    static const char *const brands[] = {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1", "avif", "avis"};
    // The box length is a big-endian number in the first four bytes, so the caller must supply at
    // least those; it is capped to the bytes at hand. A length of 24 compares the brands at
    // offsets 8, 16 and 20.
    const qsizetype boxEnd = qMin<qsizetype>(head.size(), qsizetype(quint32(uchar(head[0])) << 24 | quint32(uchar(head[1])) << 16 | quint32(uchar(head[2])) << 8 | uchar(head[3])));
    for (qsizetype at = 8; at + 4 <= boxEnd; at += 4) {
        if (at == 12)
            continue;   // the minor version, not a brand
        for (const char *brand : brands)
            if (head.mid(at, 4) == brand)
                return true;
    }
    return false;
}

} // namespace

// Each test checks the length before it looks at the bytes, so short or empty input is simply
// Unknown.
ImageFormat sniffFormat(const QByteArray &head)
{
    const auto *b = reinterpret_cast<const unsigned char *>(head.constData());
    const qsizetype n = head.size();
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return ImageFormat::Jpeg;
    if (n >= 8 && head.startsWith("\x89PNG\r\n\x1a\n"))
        return ImageFormat::Png;
    if (n >= 6 && (head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return ImageFormat::Gif;
    if (n >= 14 && head.startsWith("BM"))
        return ImageFormat::Bmp;
    // The lengths are given explicitly because the signatures contain a zero byte, which would
    // otherwise end the string.
    if (n >= 4 && (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4))))
        return ImageFormat::Tiff;
    if (n >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return ImageFormat::WebP;
    if (n >= 12 && head.mid(4, 4) == "ftyp") {
        if (!heif::libraryAvailable())
            return hasHeifBrand(head) ? ImageFormat::Heif : ImageFormat::Unknown;
        const heif_filetype_result kind = heif_check_filetype(b, int(qMin<qsizetype>(n, 4096)));
        if (kind == heif_filetype_yes_supported)
            return ImageFormat::Heif;
    }
    return ImageFormat::Unknown;
}

QByteArray formatName(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Jpeg: return "jpeg";
    case ImageFormat::Heif: return "heif";
    case ImageFormat::Png: return "png";
    case ImageFormat::Gif: return "gif";
    case ImageFormat::Bmp: return "bmp";
    case ImageFormat::Tiff: return "tiff";
    case ImageFormat::WebP: return "webp";
    case ImageFormat::Unknown: break;
    }
    return {};
}

} // namespace imaging
