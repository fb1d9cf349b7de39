#pragma once
// One album (asset collection) of a folder-backed photo library: a folder of photos, or a
// smart album derived from the photos. Cheap to copy; safe to pass between threads.

#include "platform/photolibrary/LibraryTypes.h"

#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

class PhotoLibrary;
struct AlbumRecord;

class LibraryAlbum
{
public:
    LibraryAlbum() = default;   // a null album
    LibraryAlbum(std::shared_ptr<const AlbumRecord> record, std::weak_ptr<PhotoLibrary> library);

    [[nodiscard]] bool isNull() const { return !m_record; }

    // "album:<folder below the root>" or "smart:<kind>".
    [[nodiscard]] QString localIdentifier() const;
    // The folder's name, or the smart album's title; absent for none here, but callers must
    // allow for it.
    [[nodiscard]] std::optional<QString> localizedTitle() const;
    [[nodiscard]] AssetCollectionType assetCollectionType() const;
    [[nodiscard]] AssetCollectionSubtype assetCollectionSubtype() const;
    // The number of images when the album was fetched.
    [[nodiscard]] int estimatedAssetCount() const;

    [[nodiscard]] std::shared_ptr<PhotoLibrary> library() const { return m_library.lock(); }
    [[nodiscard]] const AlbumRecord *record() const { return m_record.get(); }

    friend bool operator==(const LibraryAlbum &a, const LibraryAlbum &b);

private:
    std::shared_ptr<const AlbumRecord> m_record;
    std::weak_ptr<PhotoLibrary> m_library;
};

Q_DECLARE_METATYPE(LibraryAlbum)
