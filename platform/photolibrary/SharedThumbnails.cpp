#include "platform/photolibrary/SharedThumbnails.h"

#include "platform/photolibrary/FileSystem.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <array>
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
    const QByteArray hash = QCryptographicHash::hash(uriFor(path).toUtf8(), QCryptographicHash::Md5).toHex();
    return folderFor(size) + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".png");
}

QImage find(const QString &path, qint64 modificationSecs, QSize needed, bool *coversNeeded, double slack, QSize picture)
{
    if (coversNeeded)
        *coversNeeded = false;
    const QString uri = uriFor(path);
    const QString mtime = QString::number(modificationSecs);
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
        QImageReader reader(fileFor(path, size), "png");
        if (!reader.canRead())
            continue;
        const bool coversIt = covers(reader.size(), needed, slack);
        QImage image;
        // The text chunks come only with the pixels: Qt's reader cannot name keys holding "::".
        if (!reader.read(&image) || image.text(QStringLiteral("Thumb::URI")) != uri
            || image.text(QStringLiteral("Thumb::MTime")) != mtime)
            continue;
        if (coversNeeded)
            *coversNeeded = coversIt;
        return image;
    }
    return {};
}

namespace {

quint32 crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// Qt's PNG writer reads "Thumb::URI" as a key "Thumb", so the standard's keys are written as
// tEXt chunks of our own, right after the header chunk.
QByteArray withTextChunks(const QByteArray &png, const QList<std::pair<QByteArray, QByteArray>> &texts)
{
    constexpr qsizetype headerEnd = 8 + 4 + 4 + 13 + 4;   // signature, then the whole IHDR chunk
    if (png.size() < headerEnd || png.mid(12, 4) != "IHDR")
        return {};
    QByteArray chunks;
    for (const auto &[key, value] : texts) {
        const QByteArray body = "tEXt" + key + '\0' + value;
        appendBigEndian(chunks, quint32(body.size() - 4));
        chunks.append(body);
        appendBigEndian(chunks, crc32(body));
    }
    return png.left(headerEnd) + chunks + png.mid(headerEnd);
}

void writeOne(const QString &path, qint64 modificationSecs, qint64 fileSize, const QImage &image, QSize originalSize, int size)
{
    const QString folder = folderFor(size);
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QImage thumbnail = image;
    if (std::max(image.width(), image.height()) > size)
        thumbnail = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(80);   // zlib level 1: quick to write and to read back, still compact
        if (!writer.write(thumbnail))
            return;
    }
    // The text a URI may hold is Latin-1 in PNG: the standard's URIs are escaped ASCII.
    png = withTextChunks(png, {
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

