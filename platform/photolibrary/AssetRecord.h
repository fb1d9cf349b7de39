#pragma once
// What the library knows about one photo file and one album; shared, never changed once
// published in a snapshot.

#include "platform/photolibrary/LibraryTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct AssetRecord
{
    QString identifier;          // "<library tag>:<relativePath>"
    QString relativePath;        // below the root (or the cloud folder), '/'-separated
    MediaType mediaType = MediaType::Image;
    int pixelWidth = 0;          // display orientation
    int pixelHeight = 0;
    int orientation = 1;         // EXIF orientation the pixels need
    QByteArray format;           // "jpeg", "heif", …
    qint64 creationMSecs = 0;    // since 1970 UTC; valid only when hasCreationDate
    qint64 modificationMSecs = 0;
    bool hasCreationDate = false;
    bool hasModificationDate = false;
    qint64 changeSecs = 0;       // the file's status-change time: when it arrived here
    qint64 fileSize = 0;
    bool inCloud = false;        // only in the cloud folder, not on this device

    [[nodiscard]] QDateTime creationDate() const
    {
        return hasCreationDate ? QDateTime::fromMSecsSinceEpoch(creationMSecs, Qt::UTC) : QDateTime();
    }
    [[nodiscard]] QDateTime modificationDate() const
    {
        return hasModificationDate ? QDateTime::fromMSecsSinceEpoch(modificationMSecs, Qt::UTC) : QDateTime();
    }
    [[nodiscard]] QString folder() const
    {
        const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QString() : relativePath.left(slash);
    }
    [[nodiscard]] QString fileName() const
    {
        return relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    }
};

struct AlbumRecord
{
    QString identifier;
    QString title;
    bool hasTitle = true;
    AssetCollectionType type = AssetCollectionType::Album;
    AssetCollectionSubtype subtype = AssetCollectionSubtype::AlbumRegular;
    QString folder;                 // user albums: the folder below the root
    QList<int> members;             // indexes into the snapshot's records
    QList<int> keyMembers;          // the key photo(s), a subset of members
};
