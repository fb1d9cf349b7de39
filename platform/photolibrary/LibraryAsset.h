#pragma once
// One photo of a folder-backed photo library: an immutable snapshot of what the library knew
// about the file when it was fetched. Cheap to copy; safe to pass between threads.

#include "platform/photolibrary/LibraryTypes.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <memory>

class PhotoLibrary;
struct AssetRecord;

class LibraryAsset
{
public:
    LibraryAsset() = default;   // a null asset
    LibraryAsset(std::shared_ptr<const AssetRecord> record, std::weak_ptr<PhotoLibrary> library);

    [[nodiscard]] bool isNull() const { return !m_record; }

    // Stable across runs and unique across libraries: "<library tag>:<path below the root>".
    [[nodiscard]] QString localIdentifier() const;
    [[nodiscard]] MediaType mediaType() const;
    // In display orientation (EXIF orientation already applied).
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    // Invalid when unknown.
    [[nodiscard]] QDateTime creationDate() const;
    [[nodiscard]] QDateTime modificationDate() const;

    // The file name as shown to people (no folders).
    [[nodiscard]] QString fileName() const;

    // The library this photo belongs to; null once that library is gone.
    [[nodiscard]] std::shared_ptr<PhotoLibrary> library() const { return m_library.lock(); }

    // Library-internal detail behind the public fields.
    [[nodiscard]] const AssetRecord *record() const { return m_record.get(); }

    // Same photo in the same state (identifier and modification date).
    friend bool operator==(const LibraryAsset &a, const LibraryAsset &b);

private:
    std::shared_ptr<const AssetRecord> m_record;
    std::weak_ptr<PhotoLibrary> m_library;
};

Q_DECLARE_METATYPE(LibraryAsset)
