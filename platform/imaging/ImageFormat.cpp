#include "ImageFormat.h"

#include <libheif/heif.h>

namespace imaging {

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
    if (n >= 4 && (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4))))
        return ImageFormat::Tiff;
    if (n >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return ImageFormat::WebP;
    if (n >= 12 && head.mid(4, 4) == "ftyp") {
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
