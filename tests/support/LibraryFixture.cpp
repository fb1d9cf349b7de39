/*
 * Draws a striped picture, encodes it in memory in the format its suffix names, and adds the taken
 * date to JPEGs before writing the file.
 */
#include "support/LibraryFixture.h"

#include "platform/photolibrary/ExifDate.h"

#include <QBuffer>

QString LibraryFixture::writeImage(const QString &path, QSize size, const QDateTime &taken, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // Some structure, so encoders have something to do and decoders something to check.
    for (int y = 0; y < size.height(); y += 8)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor(x % 256, y % 256, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from; "jpg" becomes "jpeg" so the date check
    // below needs one spelling.
    const QByteArray suffix = path.section(QLatin1Char('.'), -1).toLower().toLatin1();
    const QByteArray format = suffix == "jpg" ? QByteArray("jpeg") : suffix;
    EXPECT_TRUE(image.save(&buffer, format.constData()));
    if (taken.isValid() && format == "jpeg")
        bytes = ExifDate::withOriginalDate(bytes, taken);
    writeBytes(path, bytes);
    return path;
}
