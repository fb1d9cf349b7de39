#include "platform/photolibrary/SharedThumbnails.h"

#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/ThumbnailPng.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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

// "/<md5 of the URI>.png": the same in every size folder.
QString nameFor(const QString &uri)
{
    const QByteArray hash = QCryptographicHash::hash(uri.toLatin1(), QCryptographicHash::Md5).toHex();
    return QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".png");
}

bool covers(QSize thumbnail, QSize needed, double slack = 1.0)
{
    return thumbnail.width() * slack >= needed.width() && thumbnail.height() * slack >= needed.height();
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
    return folderFor(size) + nameFor(uriFor(path));
}

QImage find(const QString &path, qint64 modificationSecs, QSize needed, bool *coversNeeded, double slack, QSize picture)
{
    if (coversNeeded)
        *coversNeeded = false;
    const QString uri = uriFor(path);
    const ThumbnailPng::Stamp stamp{uri.toLatin1(), QByteArray::number(modificationSecs)};
    const QString name = nameFor(uri);
    // The size each standard thumbnail has follows from the picture's: open the smallest that
    // will cover first (usually the only one opened), then the others, largest first.
    auto expected = [&picture](int size) {
        if (picture.isEmpty())
            return QSize(size, size);
        return std::max(picture.width(), picture.height()) <= size ? picture : picture.scaled(size, size, Qt::KeepAspectRatio);
    };
    QList<int> order;
    for (int size : sizes) {
        if (covers(expected(size), needed, slack))
            order.append(size);
    }
    for (auto it = std::rbegin(sizes); it != std::rend(sizes); ++it) {
        if (!order.contains(*it))
            order.append(*it);
    }
    for (int size : order) {
        ThumbnailPng::Thumbnail thumbnail = ThumbnailPng::read(folderFor(size) + name, stamp);
        if (thumbnail.outcome != ThumbnailPng::Outcome::Current)
            continue;
        if (coversNeeded)
            *coversNeeded = covers(thumbnail.image.size(), needed, slack);
        return std::move(thumbnail.image);
    }
    return {};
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
    // The text a URI may hold is Latin-1 in PNG: the standard's URIs are escaped ASCII.
    const QByteArray png = ThumbnailPng::encode(thumbnail, {
        {"Thumb::URI", uriFor(path).toLatin1()},
        {"Thumb::MTime", QByteArray::number(modificationSecs)},
        {"Thumb::Size", QByteArray::number(fileSize)},
        {"Thumb::Image::Width", QByteArray::number(originalSize.width())},
        {"Thumb::Image::Height", QByteArray::number(originalSize.height())},
        {"Software", "Pelorin"},
    });
    if (png.isEmpty())
        return;
    // Written whole under a temporary name and renamed: readers never see half a file.
    QTemporaryFile temporary(folder + QStringLiteral("/.pelorin-XXXXXX.png"));
    if (!temporary.open() || !FileSystem::writeAll(temporary.handle(), png.constData(), png.size()) || !temporary.flush())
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
    // Every standard size this image can fill: a screen asks for the smallest that covers it,
    // file managers mostly for "large". A picture smaller than a size is stored as it is.
    // Within 5% of a size is close enough to serve as it (a DCT-scaled decode of a camera photo
    // lands just below 1024).
    for (int size : sizes) {
        if (size == 128)
            continue;   // the 256 one serves whoever asks for less
        const bool fills = longSide >= size || longSide * 100 >= size * 95;
        const bool whole = longSide >= originalLong;   // the picture itself is smaller
        if (fills || whole)
            writeOne(path, modificationSecs, fileSize, image, originalSize, size);
        if (!fills)
            break;
    }
}

} // namespace SharedThumbnails

