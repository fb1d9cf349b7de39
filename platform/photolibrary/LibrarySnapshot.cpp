/*
 * Merges local and cloud photo records into one sorted list and derives the albums from it. Albums
 * and byIdentifier store positions in records, so build must finish sorting before it fills them,
 * and nothing may reorder the list afterwards. A later change to one photo goes into a copy of the
 * snapshot, leaving readers of the old one undisturbed.
 */
#include "platform/photolibrary/LibrarySnapshot.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace {

constexpr qint64 recentSeconds = 30LL * 24 * 3600;

// Photos with a creation date come before those without, then later dates come first. The
// identifier settles ties, because std::sort does not keep equal elements in their incoming order.
bool newestFirst(const std::shared_ptr<const AssetRecord> &a, const std::shared_ptr<const AssetRecord> &b)
{
    if (a->hasCreationDate != b->hasCreationDate)
        return a->hasCreationDate;
    if (a->creationMSecs != b->creationMSecs)
        return a->creationMSecs > b->creationMSecs;
    return a->identifier < b->identifier;
}

bool isScreenshot(const AssetRecord &record)
{
    if (record.fileName().startsWith(QLatin1String("Screenshot"), Qt::CaseInsensitive))
        return true;
    const QStringList folders = record.folder().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A folder at any depth counts, but its whole name must match: "Trips/screenshots" does, "Old
    // Screenshots" does not.
    return folders.contains(QStringLiteral("Screenshots"), Qt::CaseInsensitive);
}

bool isPanorama(const AssetRecord &record)
{
    const int longSide = std::max(record.pixelWidth, record.pixelHeight);
    const int shortSide = std::min(record.pixelWidth, record.pixelHeight);
    // 4000 by 2000 qualifies, while 4000 by 2250 does not, since twice the short side is 4500.
    // Without the zero check, a picture of unknown size would pass as 0 >= 0.
    return shortSide > 0 && longSide >= 2 * shortSide && !isScreenshot(record);
}

bool isKeyPhoto(const AssetRecord &record)
{
    const QString name = record.fileName();
    // Only the last extension is cut, so "Cover.JPG" gives "cover" but "cover.old.jpg" gives
    // "cover.old". With no dot, left(-1) returns the whole name.
    const QString stem = name.left(name.lastIndexOf(QLatin1Char('.'))).toLower();
    return stem == QLatin1String("cover") || stem == QLatin1String("folder");
}

std::shared_ptr<AlbumRecord> smartAlbum(const QString &kind, const QString &title, AssetCollectionSubtype subtype)
{
    auto album = std::make_shared<AlbumRecord>();
    album->identifier = QStringLiteral("smart:") + kind;
    album->title = title;
    album->type = AssetCollectionType::SmartAlbum;
    album->subtype = subtype;
    return album;
}

void index(LibrarySnapshot &snapshot)
{
    snapshot.byIdentifier.clear();
    snapshot.byIdentifier.reserve(qsizetype(snapshot.records.size()));
    for (int i = 0; i < int(snapshot.records.size()); ++i)
        snapshot.byIdentifier.insert(snapshot.records[size_t(i)]->identifier, i);
}

} // namespace

std::shared_ptr<const LibrarySnapshot> LibrarySnapshot::build(const QString &tag,
                                                              std::vector<std::shared_ptr<AssetRecord>> local,
                                                              std::vector<std::shared_ptr<AssetRecord>> cloud,
                                                              qint64 nowSecs)
{
    auto snapshot = std::make_shared<LibrarySnapshot>();
    const QString prefix = tag + QLatin1Char(':');
    QSet<QString> localPaths;
    localPaths.reserve(qsizetype(local.size()));
    snapshot->records.reserve(local.size() + cloud.size());
    for (auto &record : local) {
        record->identifier = prefix + record->relativePath;
        record->inCloud = false;
        localPaths.insert(record->relativePath);
        // The move leaves the caller's pointer null, so the path has to be recorded before it.
        snapshot->records.push_back(std::move(record));
    }
    for (auto &record : cloud) {
        // Both copies would get the same identifier, so keeping the cloud one would put two photos
        // under one key.
        if (localPaths.contains(record->relativePath))
            continue;
        record->identifier = prefix + record->relativePath;
        record->inCloud = true;
        snapshot->records.push_back(std::move(record));
    }
    std::sort(snapshot->records.begin(), snapshot->records.end(), newestFirst);
    index(*snapshot);

    auto library = smartAlbum(QStringLiteral("library"), QStringLiteral("Library"), AssetCollectionSubtype::SmartAlbumUserLibrary);
    auto screenshots = smartAlbum(QStringLiteral("screenshots"), QStringLiteral("Screenshots"), AssetCollectionSubtype::SmartAlbumScreenshots);
    auto panoramas = smartAlbum(QStringLiteral("panoramas"), QStringLiteral("Panoramas"), AssetCollectionSubtype::SmartAlbumPanoramas);
    auto recent = smartAlbum(QStringLiteral("recentlyAdded"), QStringLiteral("Recently Added"), AssetCollectionSubtype::SmartAlbumRecentlyAdded);
    std::map<QString, std::shared_ptr<AlbumRecord>> folders;   // ordered by path
    for (int i = 0; i < int(snapshot->records.size()); ++i) {
        const AssetRecord &record = *snapshot->records[size_t(i)];
        // Positions are appended in ascending order, so each album's members are newest first like
        // the records.
        library->members.append(i);
        if (isScreenshot(record))
            screenshots->members.append(i);
        if (isPanorama(record))
            panoramas->members.append(i);
        // Goes by the file's change time, not the picture's date, so an old photo copied in
        // yesterday counts. Exactly 30 days still qualifies, and so does a change time ahead of
        // the clock.
        if (!record.inCloud && nowSecs - record.changeSecs <= recentSeconds)
            recent->members.append(i);
        const QString folder = record.folder();
        if (folder.isEmpty())
            continue;   // photos directly in the root belong to no album
        // Looking up a new folder inserts a null pointer, which the next lines replace with a
        // fresh album.
        auto &album = folders[folder];
        if (!album) {
            album = std::make_shared<AlbumRecord>();
            album->identifier = QStringLiteral("album:") + folder;
            // "Trips/2023" gives "2023". With no slash, lastIndexOf returns -1 and the whole name
            // is used.
            album->title = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
            album->folder = folder;
        }
        album->members.append(i);
        if (isKeyPhoto(record))
            album->keyMembers.append(i);
    }
    for (auto &[path, album] : folders)
        snapshot->userAlbums.push_back(album);
    snapshot->smartAlbums = {library, screenshots, panoramas, recent};
    // The "album:" and "smart:" prefixes keep a folder named "library" apart from the smart album.
    for (const auto &album : snapshot->userAlbums)
        snapshot->albumsByIdentifier.insert(album->identifier, album);
    for (const auto &album : snapshot->smartAlbums)
        snapshot->albumsByIdentifier.insert(album->identifier, album);
    return snapshot;
}

std::shared_ptr<const LibrarySnapshot> LibrarySnapshot::withLocalCopy(const QString &identifier, qint64 fileSize) const
{
    // Copies the list of pointers, not the photos, so both snapshots share their records and
    // albums.
    auto copy = std::make_shared<LibrarySnapshot>(*this);
    const auto it = byIdentifier.constFind(identifier);
    if (it == byIdentifier.cend())
        return copy;
    // The record is cloned because the old snapshot still shares it. Its replacement takes the
    // same position, which keeps byIdentifier and the album members valid; album membership is not
    // worked out again.
    auto record = std::make_shared<AssetRecord>(*records[size_t(*it)]);
    record->inCloud = false;
    record->fileSize = fileSize;
    copy->records[size_t(*it)] = std::move(record);
    return copy;
}

std::shared_ptr<const AssetRecord> LibrarySnapshot::record(const QString &identifier) const
{
    const auto it = byIdentifier.constFind(identifier);
    return it == byIdentifier.cend() ? nullptr : records[size_t(*it)];
}
