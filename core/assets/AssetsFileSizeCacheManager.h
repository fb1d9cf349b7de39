#pragma once
// Every photo size found so far, by library identifier, in memory and in "cache.json" in the
// caches directory, so sizes survive restarts. Look-ups match on the identifier alone.
// Used from the GUI thread only.

#include "core/assets/AssetCacheInfo.h"

#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

class LibraryAsset;

class AssetsFileSizeCacheManager
{
public:
    // The process-wide cache, loaded from cacheFileURL() on first use.
    static AssetsFileSizeCacheManager &shared();

    // A cache kept in the given file (loaded now). A missing, unreadable or malformed file
    // gives an empty cache, and the file is left alone until the next store replaces it.
    explicit AssetsFileSizeCacheManager(QUrl fileURL);

    [[nodiscard]] const QHash<QString, AssetCacheInfo> &cache() const { return m_cache; }
    [[nodiscard]] std::optional<AssetCacheInfo> lookup(const QString &assetIdentifier) const;

    // Records size (> 0; anything else is ignored) for the asset and rewrites the whole file.
    // A failed write is ignored: the memory copy keeps the entry.
    void store(const LibraryAsset &asset, qint64 size);

    // <caches directory>/cache.json
    [[nodiscard]] static QUrl cacheFileURL();
    [[nodiscard]] QUrl fileURL() const { return m_fileURL; }

private:
    void load();
    bool save() const;

    QUrl m_fileURL;
    QHash<QString, AssetCacheInfo> m_cache;
};
