#include "core/assets/AssetsFileSizeCacheManager.h"

#include "platform/photolibrary/LibraryAsset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

AssetsFileSizeCacheManager &AssetsFileSizeCacheManager::shared()
{
    // A function-local static is created exactly once, even when first touched from two threads.
    static AssetsFileSizeCacheManager instance(cacheFileURL());
    return instance;
}

AssetsFileSizeCacheManager::AssetsFileSizeCacheManager(QUrl fileURL)
    : m_fileURL(std::move(fileURL))
{
    load();
}

QUrl AssetsFileSizeCacheManager::cacheFileURL()
{
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QUrl::fromLocalFile(caches + QStringLiteral("/cache.json"));
}

std::optional<AssetCacheInfo> AssetsFileSizeCacheManager::lookup(const QString &assetIdentifier) const
{
    const auto it = m_cache.constFind(assetIdentifier);
    if (it == m_cache.cend())
        return std::nullopt;
    return *it;
}

void AssetsFileSizeCacheManager::load()
{
    QFile file(m_fileURL.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Sizes of a few thousand photos; anything far beyond that is not our file.
    constexpr qint64 sizeLimit = 256LL * 1024 * 1024;
    if (file.size() > sizeLimit)
        return;
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    // Like a strict decoder: one bad entry and nothing of the file is used.
    QHash<QString, AssetCacheInfo> decoded;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isObject())
            return;
        auto info = AssetCacheInfo::fromJson(it.value().toObject());
        if (!info)
            return;
        decoded.insert(it.key(), *info);
    }
    m_cache = std::move(decoded);
}

bool AssetsFileSizeCacheManager::save() const
{
    QJsonObject object;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
        object.insert(it.key(), it->toJson());
    const QString path = m_fileURL.toLocalFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // One plain write of the whole file, as the format has always been written.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return file.write(bytes) == bytes.size() && file.flush();
}

void AssetsFileSizeCacheManager::store(const LibraryAsset &asset, qint64 size)
{
    if (size <= 0 || asset.isNull())
        return;
    QDateTime date = asset.modificationDate();
    if (!date.isValid())
        date = asset.creationDate();
    if (!date.isValid())
        date = QDateTime::currentDateTimeUtc();
    const QString identifier = asset.localIdentifier();
    m_cache.insert(identifier, AssetCacheInfo{identifier, date, size});
    // A failed write loses only the file copy of the newest state.
    (void)save();
}
