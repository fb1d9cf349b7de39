#pragma once
// One load of the library: every photo newest first, and the albums over them. Immutable once
// built, so fetches on any thread read it without locks.

#include "platform/photolibrary/AssetRecord.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct LibrarySnapshot
{
    std::vector<std::shared_ptr<const AssetRecord>> records;   // newest first
    QHash<QString, int> byIdentifier;
    std::vector<std::shared_ptr<const AlbumRecord>> userAlbums;    // by folder path
    std::vector<std::shared_ptr<const AlbumRecord>> smartAlbums;   // fixed order
    QHash<QString, std::shared_ptr<const AlbumRecord>> albumsByIdentifier;

    // Local photos win over cloud copies of the same path. `now` decides "recently added".
    static std::shared_ptr<const LibrarySnapshot> build(const QString &tag,
                                                        std::vector<std::shared_ptr<AssetRecord>> local,
                                                        std::vector<std::shared_ptr<AssetRecord>> cloud,
                                                        qint64 nowSecs);

    // The same snapshot with one photo marked as now on this device.
    [[nodiscard]] std::shared_ptr<const LibrarySnapshot> withLocalCopy(const QString &identifier, qint64 fileSize) const;

    [[nodiscard]] std::shared_ptr<const AssetRecord> record(const QString &identifier) const;
};
