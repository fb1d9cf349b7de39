/*
 * Turns an image file's header into a PhotoProbe and filters file names by extension, the cheap
 * test that needs no file access.
 */
#include "platform/photolibrary/PhotoProbe.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/photolibrary/ExifDate.h"

#include <QFile>

PhotoProbe PhotoProbe::read(const QString &path)
{
    PhotoProbe probe;
    const auto header = imaging::readHeader(path);
    // An empty size counts as no header; the early return leaves the sizes at 0 and no date.
    if (!header || header->size.isEmpty()) {
        // Tell "cannot open now" from "is no photo", so a permission fix is seen next time.
        QFile file(path);
        probe.outcome = file.open(QIODevice::ReadOnly) ? Outcome::NotAPhoto : Outcome::Unreadable;
        return probe;
    }
    probe.outcome = Outcome::Photo;
    probe.pixelWidth = header->size.width();
    probe.pixelHeight = header->size.height();
    probe.orientation = header->orientation;
    probe.format = header->format;
    probe.originalDate = ExifDate::readOriginalDate(path, header->format);
    return probe;
}

bool PhotoProbe::hasImageExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot marks a hidden file, not an extension: ".jpg" has its dot at 0 and is refused,
    // while "a.b.JPG" gives "jpg" and passes.
    if (dot <= 0)
        return false;
    const QString extension = fileName.mid(dot + 1).toLower();
    static const QStringList known = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jfif"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("hif"), QStringLiteral("avif"),
        QStringLiteral("png"), QStringLiteral("webp"), QStringLiteral("tif"), QStringLiteral("tiff"),
        QStringLiteral("gif"), QStringLiteral("bmp"),
    };
    return known.contains(extension);
}
