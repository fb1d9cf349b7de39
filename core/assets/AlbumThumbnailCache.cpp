#include "core/assets/AlbumThumbnailCache.h"

#include "platform/photolibrary/AssetRecord.h"

AlbumThumbnailCache::AlbumThumbnailCache(QObject *parent)
    : QObject(parent)
{
}

AlbumThumbnailCache::~AlbumThumbnailCache() = default;

QString AlbumThumbnailCache::key(const LibraryAsset &asset, int pixelSize)
{
    const QDateTime modified = asset.modificationDate();
    QString seconds = QStringLiteral("0.0");
    if (modified.isValid()) {
        seconds = QString::number(double(modified.toMSecsSinceEpoch()) / 1000.0, 'g', QLocale::FloatingPointShortest);
        if (!seconds.contains(QLatin1Char('.')) && !seconds.contains(QLatin1Char('e')))
            seconds += QStringLiteral(".0");
    }
    return asset.localIdentifier() + QLatin1Char('-') + seconds + QLatin1Char('-') + QString::number(pixelSize);
}

std::optional<RequestID> AlbumThumbnailCache::requestThumbnail(const LibraryAsset &asset, int pixelSize,
                                                               std::function<void(const QImage &)> completion)
{
    const QString cacheKey = key(asset, pixelSize);
    if (auto it = m_images.find(cacheKey); it != m_images.end()) {
        touch(cacheKey);
        completion(it->image);
        return std::nullopt;
    }
    return InvalidRequestID;
}

void AlbumThumbnailCache::invalidate()
{
    ++m_revision;
    m_images.clear();
    m_recency.clear();
    m_totalCost = 0;
    Q_EMIT revisionChanged();
}

void AlbumThumbnailCache::touch(const QString &key)
{
    auto it = m_images.find(key);
    if (it == m_images.end())
        return;
    m_recency.splice(m_recency.begin(), m_recency, it->recency);
}

void AlbumThumbnailCache::insertImage(const QString &key, const QImage &image)
{
    Q_UNUSED(key);
    Q_UNUSED(image);
}
