#pragma once
// How `pelorin library` shows photos and albums: one JSON object or one text line each.

#include "platform/photolibrary/LibraryAlbum.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class PhotoLibrary;

namespace LibraryListing {

// The albums as the photo picker offers them: folder albums (also empty ones) and smart albums
// holding at least one image, without the whole-library and hidden ones, sorted by title the
// way a file browser sorts names ("Albums" standing in for a missing title).
QList<LibraryAlbum> pickerAlbums(const PhotoLibrary &library);
QString displayTitle(const LibraryAlbum &album);

struct PhotoLine
{
    LibraryAsset asset;
    QString path;        // absolute; empty when not on this device
    qint64 bytes = 0;    // 0 when not on this device
    QStringList albums;  // identifiers
};

QJsonObject photoJson(const PhotoLine &photo);
QString photoText(const PhotoLine &photo);

struct AlbumLine
{
    LibraryAlbum album;
    int count = 0;
    std::optional<QString> keyAsset;
};

QJsonObject albumJson(const AlbumLine &album);
QString albumText(const AlbumLine &album);

} // namespace LibraryListing
