/*
 * Selects the albums to show and turns photos and albums into JSON objects or aligned text lines.
 * The caller gets its albums from pickerAlbums(), fills a PhotoLine or AlbumLine from the library,
 * and passes it to one of the formatters, which do no lookups themselves. JSON keeps raw values
 * and marks a missing title as null, while the text form substitutes a title and escapes control
 * characters.
 */
#include "cli/LibraryListing.h"

#include "cli/PrintableText.h"

#include "core/assets/ByteCount.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QCollator>
#include <QJsonArray>
#include <algorithm>

namespace LibraryListing {

// Only a missing title is replaced; an empty one is returned as it is. Sorting, the text output
// and the --album search all use this form.
QString displayTitle(const LibraryAlbum &album)
{
    return album.localizedTitle().value_or(QStringLiteral("Albums"));
}

QList<LibraryAlbum> pickerAlbums(const PhotoLibrary &library)
{
    QList<LibraryAlbum> albums = library.fetchAssetCollections(AssetCollectionType::Album).objects();
    // One image is enough to tell whether a smart album is empty, so the fetch is limited to that.
    FetchOptions oneImage = FetchOptions::imagesNewestFirst(1);
    for (const LibraryAlbum &album : library.fetchAssetCollections(AssetCollectionType::SmartAlbum)) {
        const auto subtype = album.assetCollectionSubtype();
        if (subtype == AssetCollectionSubtype::SmartAlbumUserLibrary || subtype == AssetCollectionSubtype::SmartAlbumAllHidden)
            continue;
        if (library.fetchAssets(album, oneImage).isEmpty())
            continue;
        albums.append(album);
    }
    QCollator collator;
    // Compares digit runs as numbers: "Trip 2" comes before "Trip 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so where titles compare equal, such as "Trip" and "trip", folder albums stay ahead
    // of smart ones.
    std::stable_sort(albums.begin(), albums.end(), [&collator](const LibraryAlbum &a, const LibraryAlbum &b) {
        return collator.compare(displayTitle(a), displayTitle(b)) < 0;
    });
    return albums;
}

namespace {
// Dates go out in UTC: 14:30 at two hours ahead becomes 12:30:00Z. An invalid date gives an empty
// string, not null.
QString isoDate(const QDateTime &date)
{
    return date.isValid() ? date.toUTC().toString(Qt::ISODate) : QString();
}

}

QJsonObject photoJson(const PhotoLine &photo)
{
    return QJsonObject{
        {QStringLiteral("identifier"), photo.asset.localIdentifier()},
        {QStringLiteral("path"), photo.path},
        {QStringLiteral("creationDate"), isoDate(photo.asset.creationDate())},
        {QStringLiteral("modificationDate"), isoDate(photo.asset.modificationDate())},
        {QStringLiteral("pixelWidth"), photo.asset.pixelWidth()},
        {QStringLiteral("pixelHeight"), photo.asset.pixelHeight()},
        {QStringLiteral("bytes"), photo.bytes},
        {QStringLiteral("albums"), QJsonArray::fromStringList(photo.albums)},
    };
}

QString photoText(const PhotoLine &photo)
{
    const QDateTime created = photo.asset.creationDate().toLocalTime();
    const QString size = photo.path.isEmpty()
        ? QStringLiteral("in cloud")
        : ByteCount::file(photo.bytes);
    // Without a path, the identifier after its first colon stands in: "a:b:c" shows as "b:c".
    const QString where = photo.path.isEmpty() ? photo.asset.localIdentifier().section(QLatin1Char(':'), 1) : photo.path;
    // All values go into a single arg() call, so a "%1" inside a file name is not taken for a
    // placeholder. Padding aligns the columns but never cuts a longer value.
    return QStringLiteral("%1  %2  %3  %4")
        .arg(created.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             QStringLiteral("%1x%2").arg(photo.asset.pixelWidth()).arg(photo.asset.pixelHeight()).leftJustified(11),
             size.rightJustified(9), PrintableText::of(where));
}

QJsonObject albumJson(const AlbumLine &album)
{
    return QJsonObject{
        {QStringLiteral("identifier"), album.album.localIdentifier()},
        {QStringLiteral("title"), album.album.localizedTitle() ? QJsonValue(*album.album.localizedTitle()) : QJsonValue()},
        {QStringLiteral("type"), int(album.album.assetCollectionType())},
        {QStringLiteral("subtype"), int(album.album.assetCollectionSubtype())},
        {QStringLiteral("count"), album.count},
        {QStringLiteral("keyAsset"), album.keyAsset ? QJsonValue(*album.keyAsset) : QJsonValue()},
    };
}

QString albumText(const AlbumLine &album)
{
    const QString kind = album.album.assetCollectionType() == AssetCollectionType::SmartAlbum ? QStringLiteral("smart") : QStringLiteral("album");
    return QStringLiteral("%1  %2  %3").arg(QString::number(album.count).rightJustified(6), kind.leftJustified(5),
                                            PrintableText::of(displayTitle(album.album)));
}

} // namespace LibraryListing
