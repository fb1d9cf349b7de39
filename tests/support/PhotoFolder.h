#pragma once
// A photo library made by a test: real image files in a temporary root folder and an optional
// cloud folder, with the library's index and access answers kept beside them.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PhotoLibrary;

class PhotoFolder
{
public:
    PhotoFolder();
    ~PhotoFolder();

    [[nodiscard]] QString root() const;
    [[nodiscard]] QString cloud() const;

    // Writes a JPEG of `size` at libjpeg quality `quality` (1…100) at relativePath below the
    // root (or the cloud folder); `taken`, when given, is its capture date (EXIF) and
    // modification time, which order the photos. Returns the file's path.
    QString addPhoto(const QString &relativePath, QSize size = {64, 48}, int quality = 90,
                     QDateTime taken = {});
    QString addCloudPhoto(const QString &relativePath, QSize size = {64, 48}, int quality = 90,
                          QDateTime taken = {});
    // Writes arbitrary bytes (a damaged or fake photo).
    QString addFile(const QString &relativePath, const QByteArray &bytes, QDateTime taken = {});
    bool remove(const QString &relativePath);
    bool removeCloud(const QString &relativePath);
    bool removeFolder(const QString &relativeFolder);

    // A library over these folders; `allowed` answers its access question in advance
    // (none: not determined).
    [[nodiscard]] std::shared_ptr<PhotoLibrary> library(std::optional<bool> allowed = true);

    // A photo with fine detail (it compresses well at lower qualities), distinct per seed.
    [[nodiscard]] static QImage detailedImage(QSize size, int seed);

private:
    QString write(const QString &path, QSize size, int quality, const QDateTime &taken);

    QTemporaryDir m_dir;
    int m_seed = 0;
};
