#include "platform/photolibrary/SharedThumbnails.h"

#include "platform/photolibrary/FileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>

namespace {

const char *folderName(int size)
{
    switch (size) {
    case 128: return "normal";
    case 256: return "large";
    case 512: return "x-large";
    default: return "xx-large";
    }
}

bool covers(QSize thumbnail, QSize needed)
{
    return thumbnail.width() >= needed.width() && thumbnail.height() >= needed.height();
}

} // namespace

namespace SharedThumbnails {

QString folderFor(int size)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails/")
        + QLatin1String(folderName(size));
}

QString uriFor(const QString &path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded));
}

QString fileFor(const QString &path, int size)
{
    const QByteArray hash = QCryptographicHash::hash(uriFor(path).toUtf8(), QCryptographicHash::Md5).toHex();
    return folderFor(size) + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".png");
}

QImage find(const QString &path, qint64 modificationSecs, QSize needed, bool *coversNeeded)
{
    if (coversNeeded)
        *coversNeeded = false;
    const QString uri = uriFor(path);
    const QString mtime = QString::number(modificationSecs);
    // The text chunks come before the pixels: check them, and the size, without decoding.
    int chosen = 0;
    bool chosenCovers = false;
    for (int size : sizes) {
        QImageReader reader(fileFor(path, size), "png");
        if (!reader.canRead() || reader.text(QStringLiteral("Thumb::URI")) != uri
            || reader.text(QStringLiteral("Thumb::MTime")) != mtime)
            continue;
        chosen = size;
        if (covers(reader.size(), needed)) {
            chosenCovers = true;
            break;
        }
    }
    if (chosen == 0)
        return {};
    QImageReader reader(fileFor(path, chosen), "png");
    QImage image;
    if (!reader.read(&image))
        return {};
    if (coversNeeded)
        *coversNeeded = chosenCovers;
    return image;
}

namespace {
void writeOne(const QString &path, qint64 modificationSecs, qint64 fileSize, const QImage &image, QSize originalSize, int size)
{
    const QString folder = folderFor(size);
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QImage thumbnail = image;
    if (std::max(image.width(), image.height()) > size)
        thumbnail = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    thumbnail.setText(QStringLiteral("Thumb::URI"), uriFor(path));
    thumbnail.setText(QStringLiteral("Thumb::MTime"), QString::number(modificationSecs));
    thumbnail.setText(QStringLiteral("Thumb::Size"), QString::number(fileSize));
    thumbnail.setText(QStringLiteral("Thumb::Image::Width"), QString::number(originalSize.width()));
    thumbnail.setText(QStringLiteral("Thumb::Image::Height"), QString::number(originalSize.height()));
    thumbnail.setText(QStringLiteral("Software"), QStringLiteral("Pelorin"));
    // Written whole under a temporary name and renamed: readers never see half a file.
    QTemporaryFile temporary(folder + QStringLiteral("/.pelorin-XXXXXX.png"));
    if (!temporary.open())
        return;
    QImageWriter writer(&temporary, "png");
    writer.setQuality(90);   // light compression: these are written often and read back soon
    if (!writer.write(thumbnail) || !temporary.flush())
        return;
    temporary.close();
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(fileFor(path, size)).constData()) == 0)
        temporary.setAutoRemove(false);
}
}

void store(const QString &path, qint64 modificationSecs, qint64 fileSize, const QImage &image, QSize originalSize)
{
    if (image.isNull())
        return;
    const int longSide = std::max(image.width(), image.height());
    const int originalLong = std::max(originalSize.width(), originalSize.height());
    // The largest standard size this image can fill (or the picture's own size when smaller),
    // and "large", the size file managers ask for most.
    int fill = 0;
    for (int size : sizes) {
        if (longSide >= size || longSide >= originalLong)
            fill = size;
        // Within 5% of the next size is close enough to serve as it (a DCT-scaled decode of a
        // camera photo lands just below 1024).
        else if (longSide * 100 >= size * 95)
            fill = size;
    }
    if (fill == 0)
        return;
    writeOne(path, modificationSecs, fileSize, image, originalSize, fill);
    if (fill > 256)
        writeOne(path, modificationSecs, fileSize, image, originalSize, 256);
}

} // namespace SharedThumbnails

