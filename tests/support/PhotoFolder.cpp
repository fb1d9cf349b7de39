/*
 * Generates JPEG files on disk and opens a PhotoLibrary over them. The constructor makes the root,
 * cloud and index folders in one temporary directory, the add methods fill the first two, and
 * library() passes the same paths on. Photos are encoded in memory and given their EXIF date
 * there, before the file is written. A failed write throws, so a test stops instead of running
 * without its photo.
 */
#include "support/PhotoFolder.h"

#include "platform/photolibrary/PhotoLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <stdexcept>

PhotoFolder::PhotoFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    for (const char *name : {"root", "cloud", "index"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(name));
}

// Destroying m_dir deletes the whole tree, so a library made by library() loses its files when
// this object goes.
PhotoFolder::~PhotoFolder() = default;

QString PhotoFolder::root() const
{
    return m_dir.filePath(QStringLiteral("root"));
}

QString PhotoFolder::cloud() const
{
    return m_dir.filePath(QStringLiteral("cloud"));
}

namespace {
void put16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

void put32(QByteArray &bytes, quint32 value)
{
    put16(bytes, quint16(value & 0xFFFF));
    put16(bytes, quint16(value >> 16));
}

// A JPEG APP1 segment whose only field is the capture date (DateTimeOriginal), which the
// library orders photos by; file times cannot set a file's birth time.
QByteArray exifWithCaptureDate(const QDateTime &taken)
{
    // Offsets count from these first bytes. IFD0 starts at 8 and takes 2 + 12 + 4 = 18 bytes, so
    // the Exif IFD is at 26; it takes 18 more, so the date text is at 44. Another entry in either
    // directory would shift the offsets that follow.
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    put16(tiff, 1);              // IFD0: one entry, the pointer to the Exif IFD
    put16(tiff, 0x8769);
    put16(tiff, 4);
    put32(tiff, 1);
    put32(tiff, 26);
    put32(tiff, 0);
    put16(tiff, 1);              // Exif IFD: DateTimeOriginal
    put16(tiff, 0x9003);
    put16(tiff, 2);
    put32(tiff, 20);
    put32(tiff, 44);
    put32(tiff, 0);
    // Nineteen characters and the NUL make up the count of 20 declared above. The field holds no
    // time zone, so local time is written.
    tiff.append(taken.toLocalTime().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1()).append('\0');
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length counts its own two bytes but not the marker: 6 + 64 + 2 = 72.
    const int length = int(payload.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    return segment + payload;
}
}

QImage PhotoFolder::detailedImage(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB888);
    // A fixed seed makes the noise repeatable: the same size and seed give the same pixels in each
    // run.
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < size.height(); ++y) {
        auto *line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(48));
            line[3 * x + 0] = uchar((x * 255 / std::max(1, size.width()) + noise) & 0xFF);
            line[3 * x + 1] = uchar((y * 255 / std::max(1, size.height()) + noise) & 0xFF);
            line[3 * x + 2] = uchar((seed * 40 + noise) & 0xFF);
        }
    }
    return image;
}

QString PhotoFolder::write(const QString &path, QSize size, int quality, const QDateTime &taken)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        // Raising the seed for each photo keeps two photos of equal size and quality from being
        // the same picture.
        if (!writer.write(detailedImage(size, ++m_seed)))
            throw std::runtime_error(writer.errorString().toStdString());
    }
    if (taken.isValid())
        jpeg.insert(2, exifWithCaptureDate(taken));   // right after the start-of-image marker
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        throw std::runtime_error("cannot write the photo");
    if (taken.isValid() && !file.setFileTime(taken, QFileDevice::FileModificationTime))
        throw std::runtime_error("cannot date the photo");
    return path;
}

QString PhotoFolder::addPhoto(const QString &relativePath, QSize size, int quality, QDateTime taken)
{
    return write(QDir(root()).filePath(relativePath), size, quality, taken);
}

QString PhotoFolder::addCloudPhoto(const QString &relativePath, QSize size, int quality, QDateTime taken)
{
    return write(QDir(cloud()).filePath(relativePath), size, quality, taken);
}

// The bytes go out untouched, so `taken` sets only the modification time here and no EXIF date.
QString PhotoFolder::addFile(const QString &relativePath, const QByteArray &bytes, QDateTime taken)
{
    const QString path = QDir(root()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the file");
    if (taken.isValid() && !file.setFileTime(taken, QFileDevice::FileModificationTime))
        throw std::runtime_error("cannot date the file");
    return path;
}

bool PhotoFolder::remove(const QString &relativePath)
{
    return QFile::remove(QDir(root()).filePath(relativePath));
}

bool PhotoFolder::removeCloud(const QString &relativePath)
{
    return QFile::remove(QDir(cloud()).filePath(relativePath));
}

bool PhotoFolder::removeFolder(const QString &relativeFolder)
{
    return QDir(QDir(root()).filePath(relativeFolder)).removeRecursively();
}

std::shared_ptr<PhotoLibrary> PhotoFolder::library(std::optional<bool> allowed)
{
    LibraryConfiguration configuration;
    configuration.rootPath = root();
    configuration.cloudPath = cloud();
    configuration.indexDirectory = m_dir.filePath(QStringLiteral("index"));
    configuration.settingsFile = m_dir.filePath(QStringLiteral("library.ini"));
    auto library = PhotoLibrary::create(configuration);
    // An empty optional leaves the access question unanswered, while false is passed on as an
    // answer.
    if (allowed)
        library->setAuthorization(*allowed);
    return library;
}
