/*
 * Collects what a change block asks for, additions and deletions, and carries none of it out. An
 * image file is checked while the block runs, so a file that fails never enters the list;
 * deletions are appended as given, minus null photos.
 */
#include "platform/photolibrary/LibraryChanges.h"

#include "platform/imaging/ImageDecoder.h"

#include <QFileInfo>

LibraryChanges::LibraryChanges() = default;
LibraryChanges::~LibraryChanges() = default;

AssetCreationRequest *LibraryChanges::creationRequestForAssetFromImageAtFileURL(const QUrl &fileURL)
{
    if (!fileURL.isLocalFile())
        return nullptr;
    const QFileInfo info(fileURL.toLocalFile());
    if (!info.isFile() || !info.isReadable() || info.size() == 0)
        return nullptr;
    // Only what the library would list as a photo becomes one.
    if (!imaging::readHeader(info.filePath()))
        return nullptr;
    // Each request is held through its own pointer, so the raw pointer returned stays valid when
    // the vector grows.
    m_creations.push_back(std::make_unique<AssetCreationRequest>(fileURL));
    return m_creations.back().get();
}

void LibraryChanges::deleteAssets(const QList<LibraryAsset> &assets)
{
    for (const LibraryAsset &asset : assets) {
        if (!asset.isNull())
            m_deletions.append(asset);
    }
}

void LibraryChanges::deleteAsset(const LibraryAsset &asset, const imaging::FileIdentity &asRead)
{
    if (asset.isNull())
        return;
    m_deletions.append(asset);
    if (asRead.isKnown())
        m_identities.insert(asset.localIdentifier(), asRead);
}
