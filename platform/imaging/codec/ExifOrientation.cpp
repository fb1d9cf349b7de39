/*
 * Reads the orientation tag of the first image directory through libexif and answers 1 whenever
 * that fails. The second function puts the JPEG opening in front of a bare block and then uses the
 * first.
 */
#include "platform/imaging/codec/ExifOrientation.h"

#include <QByteArray>
#include <cstring>
#include <libexif/exif-data.h>

namespace imaging {

int exifOrientation(const uint8_t *data, size_t size)
{
    if (!data || size < 6)
        return 1;
    ExifData *exif = exif_data_new();
    if (!exif)
        return 1;
    exif_data_load_data(exif, data, unsigned(size > 0xFFFF ? 0xFFFF : size));
    int orientation = 1;
    if (ExifEntry *e = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION)) {
        // The type and size are checked first because exif_get_short reads two bytes without
        // knowing the entry's length.
        if (e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->size >= 2) {
            const int v = exif_get_short(e->data, exif_data_get_byte_order(exif));
            if (v >= 1 && v <= 8)
                orientation = v;
        }
    }
    exif_data_unref(exif);
    return orientation;
}

int exifBlockOrientation(const uint8_t *data, size_t size)
{
    static const char header[] = "Exif\0\0";
    if (!data || size < 8)
        return 1;
    if (std::memcmp(data, header, 6) == 0)
        return exifOrientation(data, size);
    // libexif only reads the block behind that opening.
    QByteArray block(header, 6);
    // 6 opening bytes plus at most 65529 make 65535, so the cap in exifOrientation cuts nothing
    // more off.
    block.append(reinterpret_cast<const char *>(data), qsizetype(qMin<size_t>(size, 0xFFFF - 6)));
    return exifOrientation(reinterpret_cast<const uint8_t *>(block.constData()), size_t(block.size()));
}

} // namespace imaging
