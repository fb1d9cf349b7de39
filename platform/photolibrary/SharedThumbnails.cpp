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
    // Sizes come from the headers; the text chunks only with the pixels (Qt's reader cannot
    // name keys holding "::"). Try the covering ones smallest first, then the others largest
    // first, and take the first that belongs to this version of the file.
    QList<std::pair<int, bool>> candidates;
    for (int size : sizes) {
        QImageReader reader(fileFor(path, size), "png");
        if (reader.canRead())
            candidates.append({size, covers(reader.size(), needed)});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
        if (a.second != b.second)
            return a.second;
        return a.second ? a.first < b.first : a.first > b.first;
    });
    for (const auto &[size, coversIt] : candidates) {
        QImage image;
        if (!QImageReader(fileFor(path, size), "png").read(&image))
            continue;
        if (image.text(QStringLiteral("Thumb::URI")) != uri || image.text(QStringLiteral("Thumb::MTime")) != mtime)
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
        writer.setQuality(90);   // light compression: these are written often and read back soon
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

