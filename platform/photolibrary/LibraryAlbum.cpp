/*
 * Reads one album's details from a shared, constant record and gives neutral defaults when the
 * album is null, so a null album can be queried like a real one.
 */
#include "platform/photolibrary/LibraryAlbum.h"

#include "platform/photolibrary/AssetRecord.h"

LibraryAlbum::LibraryAlbum(std::shared_ptr<const AlbumRecord> record, std::weak_ptr<PhotoLibrary> library)
    : m_record(std::move(record))
    , m_library(std::move(library))
{
}

QString LibraryAlbum::localIdentifier() const
{
    return m_record ? m_record->identifier : QString();
}

std::optional<QString> LibraryAlbum::localizedTitle() const
{
    if (!m_record || !m_record->hasTitle)
        return std::nullopt;
    return m_record->title;
}

AssetCollectionType LibraryAlbum::assetCollectionType() const
{
    return m_record ? m_record->type : AssetCollectionType::Album;
}

AssetCollectionSubtype LibraryAlbum::assetCollectionSubtype() const
{
    return m_record ? m_record->subtype : AssetCollectionSubtype::AlbumRegular;
}

int LibraryAlbum::estimatedAssetCount() const
{
    return m_record ? int(m_record->members.size()) : 0;
}

bool operator==(const LibraryAlbum &a, const LibraryAlbum &b)
{
    if (a.m_record == b.m_record)
        return true;
    // Only one side can be null here, and a null album equals only another null album.
    if (!a.m_record || !b.m_record)
        return false;
    // The identifier alone decides, so albums from two loads compare equal even if their photos
    // differ.
    return a.m_record->identifier == b.m_record->identifier;
}
