/*
 * Reads the capture date and the Software tag from a photo's EXIF data, and writes both into a
 * JPEG held in memory. For reading, the EXIF block is cut out of the file, parsed by libexif and
 * its text values turned into a UTC date. For writing, the JPEG's segments are walked to find the
 * old block, libexif changes the tags and serializes the block again, and the new segment is
 * spliced in while all other bytes are copied unchanged. Failures give an empty value, never a
 * partly changed JPEG.
 */
#include "platform/photolibrary/ExifDate.h"

#include "platform/imaging/codec/HeifDecoder.h"

#include <QFile>
#include <QTimeZone>
#include <cstring>
#include <libexif/exif-data.h>
#include <libexif/exif-mem.h>
#include <memory>

namespace {

const char exifHeader[] = "Exif\0\0";   // 6 bytes with the implicit terminator

struct ExifDataDeleter
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataDeleter>;

// libexif's reading of an EXIF block, lenient with what other programs wrote; no block gives
// empty data to fill, in Intel byte order.
ExifDataPtr loadExif(const QByteArray &block)
{
    ExifDataPtr data(exif_data_new());
    if (!data)
        return data;
    // Has to come before loading: with this option on, which is libexif's default, loading would
    // add, correct and remove entries to suit the specification.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    if (block.isEmpty())
        exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
    else
        exif_data_load_data(data.get(), reinterpret_cast<const unsigned char *>(block.constData()), unsigned(block.size()));
    return data;
}

QByteArray asciiValue(ExifData *data, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data)
        return {};
    // The value ends at its first NUL, or at the entry's size when the file stored no terminator.
    return QByteArray(reinterpret_cast<const char *>(entry->data), qsizetype(qstrnlen(reinterpret_cast<const char *>(entry->data), entry->size)));
}

std::optional<QDateTime> dateFrom(const QByteArray &stamp, const QByteArray &offset)
{
    // "YYYY:MM:DD HH:MM:SS"; cameras without a clock write blanks or zeros.
    const QDateTime local = QDateTime::fromString(QString::fromLatin1(stamp.left(19)), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!local.isValid())
        return std::nullopt;
    // An offset "+02:00" gives 7200 seconds, so 14:03:22 becomes 12:03:22 UTC. A malformed offset,
    // or one with more than 14 hours, is ignored and the stamp falls through to the system's time
    // zone.
    if (offset.size() >= 6 && (offset[0] == '+' || offset[0] == '-')) {
        bool okHours = false;
        bool okMinutes = false;
        const int hours = offset.mid(1, 2).toInt(&okHours);
        const int minutes = offset.mid(4, 2).toInt(&okMinutes);
        if (okHours && okMinutes && hours <= 14 && minutes < 60) {
            const int seconds = (offset[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
            QDateTime withOffset(local.date(), local.time(), Qt::OffsetFromUTC, seconds);
            return withOffset.toUTC();
        }
    }
    return local.toUTC();
}

// The payload of the JPEG's Exif APP1 segment, read segment by segment up to the image data.
QByteArray jpegExifBlock(QFile &file)
{
    uchar marker[4];
    if (file.read(reinterpret_cast<char *>(marker), 2) != 2 || marker[0] != 0xFF || marker[1] != 0xD8)
        return {};
    // The cap bounds the work on a file that strings together endless small segments.
    for (int segments = 0; segments < 64; ++segments) {
        if (file.read(reinterpret_cast<char *>(marker), 4) != 4 || marker[0] != 0xFF)
            return {};
        const int type = marker[1];
        // The big-endian length counts its own two bytes but not the marker, hence the "length -
        // 2" for the payload below.
        const int length = (marker[2] << 8) | marker[3];
        if (type == 0xDA || type == 0xD9 || length < 2)
            return {};
        if (type == 0xE1 && length >= 8) {
            QByteArray payload = file.read(length - 2);
            if (payload.size() == length - 2 && payload.startsWith(QByteArray(exifHeader, 6)))
                return payload;
            // Another kind of APP1, such as XMP. The read has already moved past it, so no seek is
            // needed.
            continue;
        }
        if (!file.seek(file.pos() + length - 2))
            return {};
    }
    return {};
}

} // namespace

namespace ExifDate {

std::optional<QDateTime> parseBlock(const QByteArray &exifBlock)
{
    QByteArray block = exifBlock;
    // libexif recognizes a block by this header, so one that begins with the TIFF header needs it
    // put in front.
    if (!block.startsWith(QByteArray(exifHeader, 6)))
        block.prepend(QByteArray(exifHeader, 6));
    const ExifDataPtr data = loadExif(block);
    if (!data)
        return std::nullopt;
    const QByteArray stamp = asciiValue(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    if (stamp.isEmpty())
        return std::nullopt;
    return dateFrom(stamp, asciiValue(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL));
}

std::optional<QDateTime> readOriginalDate(const QString &path, const QByteArray &format)
{
    QByteArray block;
    if (format == "jpeg") {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        block = jpegExifBlock(file);
    } else if (format == "heif" || format == "avif") {
        block = imaging::heif::exifBlock(path);
    }
    // Other formats also end here, since no branch above fills the block for them.
    if (block.isEmpty())
        return std::nullopt;
    return parseBlock(block);
}

namespace {
// Replaces a tag with a text value; false when memory for it could not be had. The old entry goes
// first because libexif refuses a second entry with the same tag in one directory.
bool setAscii(ExifData *data, ExifIfd ifd, ExifTag tag, const QByteArray &value)
{
    ExifContent *content = data->ifd[ifd];
    if (ExifEntry *old = exif_content_get_entry(content, tag))
        exif_content_remove_entry(content, old);
    ExifMem *mem = exif_mem_new_default();
    ExifEntry *entry = exif_entry_new_mem(mem);
    // The terminator counts in EXIF: the 19 characters of a date make 20 bytes.
    const unsigned size = unsigned(value.size()) + 1;
    // Allocated through the entry's own ExifMem, since libexif frees the data with it.
    void *buffer = entry ? exif_mem_alloc(mem, size) : nullptr;
    bool ok = false;
    if (buffer) {
        std::memcpy(buffer, value.constData(), size);   // with the terminating NUL
        entry->data = static_cast<unsigned char *>(buffer);
        entry->size = size;
        entry->tag = tag;
        entry->components = size;
        entry->format = EXIF_FORMAT_ASCII;
        exif_content_add_entry(content, entry);
        ok = true;
    }
    // The directory holds its own reference to an added entry, so this drops only ours; an entry
    // that was not added is freed here.
    if (entry)
        exif_entry_unref(entry);
    exif_mem_unref(mem);
    return ok;
}
}

QByteArray readSoftware(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray block = jpegExifBlock(file);
    if (block.isEmpty())
        return {};
    const ExifDataPtr data = loadExif(block);
    if (!data)
        return {};
    // Software lives in the main image directory, unlike the date tags, which are in the EXIF one.
    return asciiValue(data.get(), EXIF_IFD_0, EXIF_TAG_SOFTWARE);
}

QByteArray withOriginalDate(const QByteArray &jpeg, const QDateTime &date, const QByteArray &software)
{
    if (jpeg.size() < 4 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8 || !date.isValid())
        return {};
    // Walk the segments before the image data: keep all but an old Exif APP1, remember where
    // the JFIF APP0 ends (ours goes right after it, or right after SOI).
    qsizetype pos = 2;
    qsizetype insertAt = 2;
    QByteArray oldExif;
    qsizetype oldStart = -1;
    qsizetype oldEnd = -1;
    while (pos + 4 <= jpeg.size()) {
        if (quint8(jpeg[pos]) != 0xFF)
            return {};
        const int type = quint8(jpeg[pos + 1]);
        if (type == 0xDA || type == 0xD9)
            break;
        const int length = (quint8(jpeg[pos + 2]) << 8) | quint8(jpeg[pos + 3]);
        // A segment reaching past the end of the data would make the slices below wrong, so the
        // JPEG is rejected.
        if (length < 2 || pos + 2 + length > jpeg.size())
            return {};
        // Only an APP0 directly after SOI counts. With the usual length of 16 it ends at offset
        // 20, and the new segment goes there.
        if (type == 0xE0 && pos == 2)
            insertAt = pos + 2 + length;
        // The first Exif segment is the one replaced; later ones are kept as they are.
        if (type == 0xE1 && oldStart < 0 && jpeg.mid(pos + 4, 6) == QByteArray(exifHeader, 6)) {
            oldExif = jpeg.mid(pos + 4, length - 2);
            oldStart = pos;
            oldEnd = pos + 2 + length;
        }
        pos += 2 + length;
    }

    const ExifDataPtr data = loadExif(oldExif);
    if (!data)
        return {};

    const QDateTime local = date.toLocalTime();
    const int offset = local.offsetFromUtc();
    const QByteArray stamp = local.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1();
    // The sign is written apart and the digits come from the absolute value: -12600 seconds gives
    // 3 hours and 30 minutes, "-03:30".
    const QByteArray offsetText = QStringLiteral("%1%2:%3")
                                      .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                      .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                      .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'))
                                      .toLatin1();
    if (!setAscii(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, stamp)
        || !setAscii(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL, offsetText))
        return {};
    if (!software.isEmpty() && !setAscii(data.get(), EXIF_IFD_0, EXIF_TAG_SOFTWARE, software))
        return {};

    unsigned char *saved = nullptr;
    unsigned int savedSize = 0;
    exif_data_save_data(data.get(), &saved, &savedSize);
    // The segment length is a 16-bit field that includes itself, which leaves at most 65533 bytes
    // for the block. The saved buffer comes from libexif and must be freed on both paths.
    if (!saved || savedSize == 0 || savedSize + 2 > 0xFFFF) {
        free(saved);
        return {};
    }
    QByteArray segment;
    segment.reserve(savedSize + 4);
    segment.append(char(0xFF)).append(char(0xE1));
    // High byte first: a block of 300 bytes has length 302, written as 0x01 0x2E. The block
    // already starts with the Exif header, so none is added.
    segment.append(char((savedSize + 2) >> 8)).append(char((savedSize + 2) & 0xFF));
    segment.append(reinterpret_cast<const char *>(saved), qsizetype(savedSize));
    free(saved);

    QByteArray result;
    result.reserve(jpeg.size() + segment.size());
    // An old block is replaced where it stood, which keeps the order of the segments.
    if (oldStart >= 0) {
        result.append(jpeg.left(oldStart)).append(segment).append(jpeg.mid(oldEnd));
    } else {
        result.append(jpeg.left(insertAt)).append(segment).append(jpeg.mid(insertAt));
    }
    return result;
}

} // namespace ExifDate
