/*
 * Answers for one photo from a shared, constant record, with an empty, zero or unknown value when
 * the asset is null. Copies share that record, so what they report does not follow later changes
 * on disk.
 */
#include "platform/photolibrary/LibraryAsset.h"

#include "platform/photolibrary/AssetRecord.h"

LibraryAsset::LibraryAsset(std::shared_ptr<const AssetRecord> record, std::weak_ptr<PhotoLibrary> library)
    : m_record(std::move(record))
    , m_library(std::move(library))
{
}

QString LibraryAsset::localIdentifier() const
{
    return m_record ? m_record->identifier : QString();
}

MediaType LibraryAsset::mediaType() const
{
    return m_record ? m_record->mediaType : MediaType::Unknown;
}

int LibraryAsset::pixelWidth() const
{
    return m_record ? m_record->pixelWidth : 0;
}

int LibraryAsset::pixelHeight() const
{
    return m_record ? m_record->pixelHeight : 0;
}

QDateTime LibraryAsset::creationDate() const
{
    return m_record ? m_record->creationDate() : QDateTime();
}

QDateTime LibraryAsset::modificationDate() const
{
    return m_record ? m_record->modificationDate() : QDateTime();
}

QString LibraryAsset::fileName() const
{
    return m_record ? m_record->fileName() : QString();
}

bool operator==(const LibraryAsset &a, const LibraryAsset &b)
{
    if (a.m_record == b.m_record)
        return true;
    if (!a.m_record || !b.m_record)
        return false;
    // A photo rewritten in place keeps its identifier, so the modification time has to match too.
    // Size and pixel dimensions are not compared, and neither is which library object the asset
    // came from.
    return a.m_record->identifier == b.m_record->identifier
        && a.m_record->hasModificationDate == b.m_record->hasModificationDate
        && a.m_record->modificationMSecs == b.m_record->modificationMSecs;
}
