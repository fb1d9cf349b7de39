#pragma once
// Every photo size found so far, by library identifier, in memory and in "cache.json" in the
// caches directory, so sizes survive restarts. Look-ups match on the identifier alone.
// Used from the GUI thread only; the file is written on a thread of its own.

#include "core/assets/AssetCacheInfo.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QThreadPool>
#include <QTimer>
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
    // Writes the stores that are not in the file yet.
    ~AssetsFileSizeCacheManager();
    AssetsFileSizeCacheManager(const AssetsFileSizeCacheManager &) = delete;
    AssetsFileSizeCacheManager &operator=(const AssetsFileSizeCacheManager &) = delete;

    [[nodiscard]] const QHash<QString, AssetCacheInfo> &cache() const { return m_cache; }
    [[nodiscard]] std::optional<AssetCacheInfo> lookup(const QString &assetIdentifier) const;

    // Records size (> 0; anything else is ignored) for the asset; look-ups see it at once.
    // The whole file is rewritten off the GUI thread, once for all the stores of a
    // writeInterval, and replaced whole (a crash while writing leaves the previous file). A
    // failed write is ignored: the memory copy keeps the entry.
    void store(const LibraryAsset &asset, qint64 size);

    // Writes the stores that are not in the file yet and returns once the file holds them
    // (also done when the application quits).
    void flush();

    static constexpr int writeInterval = 500;   // ms

    // <caches directory>/cache.json
    [[nodiscard]] static QUrl cacheFileURL();
    [[nodiscard]] QUrl fileURL() const { return m_fileURL; }

private:
    void load();
    void startWrite();
    static bool save(const QString &path, const QHash<QString, AssetCacheInfo> &cache);

    QUrl m_fileURL;
    QHash<QString, AssetCacheInfo> m_cache;
    bool m_unwritten = false;
    QTimer m_writeTimer;
    // One thread, so that writes land in the order they were made.
    QThreadPool m_writer;
    QFuture<bool> m_writing;
};
