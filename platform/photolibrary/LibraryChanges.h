#pragma once
// What one change transaction does, recorded by its change block and then carried out all or
// nothing: either every new photo is added and every deleted one is in the Trash, or the
// library is left exactly as it was.

#include "platform/photolibrary/AssetCreationRequest.h"
#include "platform/photolibrary/LibraryAsset.h"
#include "platform/imaging/FileIdentity.h"

#include <QHash>

#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

class LibraryChanges
{
public:
    LibraryChanges();
    ~LibraryChanges();
    LibraryChanges(const LibraryChanges &) = delete;
    LibraryChanges &operator=(const LibraryChanges &) = delete;

    // A new photo from the image file at fileURL; null when the URL is not a local, readable,
    // non-empty image file of a known kind (that file is then simply not added). The request
    // belongs to this object.
    AssetCreationRequest *creationRequestForAssetFromImageAtFileURL(const QUrl &fileURL);

    // Moves these photos to the Trash once the user confirmed it.
    void deleteAssets(const QList<LibraryAsset> &assets);
    // The same for one photo whose local file was read as `asRead`: a file that is no longer
    // that one (replaced or rewritten since) is left in place, and the result says so.
    void deleteAsset(const LibraryAsset &asset, const imaging::FileIdentity &asRead);
    [[nodiscard]] imaging::FileIdentity identityAsRead(const QString &identifier) const
    {
        return m_identities.value(identifier);
    }

    [[nodiscard]] const std::vector<std::unique_ptr<AssetCreationRequest>> &creationRequests() const { return m_creations; }
    [[nodiscard]] const QList<LibraryAsset> &deletions() const { return m_deletions; }
    [[nodiscard]] bool isEmpty() const { return m_creations.empty() && m_deletions.isEmpty(); }

private:
    std::vector<std::unique_ptr<AssetCreationRequest>> m_creations;
    QList<LibraryAsset> m_deletions;
    QHash<QString, imaging::FileIdentity> m_identities;
};

struct LeftInPlace
{
    QString identifier;
    QString reason;   // "… changed since it was compressed (left in place)", or where it went in the Trash
};

struct ChangeResult
{
    bool success = false;
    QString error;                    // why it failed, in plain words (a failed removal shows it)
    QStringList createdIdentifiers;   // the new photos, in request order
    bool declined = false;            // the user said no to the deletion
    QList<LeftInPlace> leftInPlace;   // deletions not made because the file changed; the rest were
};
