/*
 * Serves square thumbnails from a hash of images, and on a miss asks an image manager, stores its
 * answer and hands it on. The hash and a recency list change together: an entry keeps the iterator
 * of its own list node, so a hit moves to the front without a search. A request captures the
 * revision number current when it was made, which is how an answer from before invalidate is
 * recognised.
 */
#include "core/assets/AlbumThumbnailCache.h"

#include <QLocale>
#include <QPointer>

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
        // 1500 ms gives "1.5" and 2000 ms gives "2", which then becomes "2.0"; an invalid date
        // stays at "0.0".
        seconds = QString::number(double(modified.toMSecsSinceEpoch()) / 1000.0, 'f', QLocale::FloatingPointShortest);
        if (!seconds.contains(QLatin1Char('.')))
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
        // A hit runs the completion before this method returns, so callers must be ready for it
        // inside the call.
        completion(it->image);
        return std::nullopt;
    }
    const int revisionAtRequest = m_revision;
    QPointer<AlbumThumbnailCache> self(this);
    ImageRequestOptions options;
    options.deliveryMode = ImageDeliveryMode::FastFormat;
    options.resizeMode = ImageResizeMode::Exact;
    options.networkAccessAllowed = false;
    return m_manager.requestImage(
        asset, QSize(pixelSize, pixelSize), ContentMode::AspectFill, options,
        [self, revisionAtRequest, cacheKey, completion = std::move(completion)](const QImage &image, const ImageResultInfo &info) {
            if (image.isNull() || info.cancelled)
                return;
            // Answers arrive on the GUI thread; one from before a library load is stale.
            if (!self || self->m_revision != revisionAtRequest)
                return;
            self->insertImage(cacheKey, image);
            completion(image);
        });
}

void AlbumThumbnailCache::invalidate()
{
    ++m_revision;
    m_images.clear();
    m_recency.clear();
    m_totalCost = 0;
    // Emitted last, so a slot that requests a thumbnail again finds the cache empty and captures
    // the new revision.
    Q_EMIT revisionChanged();
}

void AlbumThumbnailCache::touch(const QString &key)
{
    auto it = m_images.find(key);
    if (it == m_images.end())
        return;
    // Splicing relinks the node without copying it, so the iterator stored in the entry stays
    // valid.
    m_recency.splice(m_recency.begin(), m_recency, it->recency);
}

void AlbumThumbnailCache::insertImage(const QString &key, const QImage &image)
{
    const qint64 cost = image.isNull() ? 0 : qint64(image.bytesPerLine()) * image.height();
    // An image above the whole budget would push out everything, itself included. It is not
    // stored, but the requester still receives it.
    if (cost > totalCostLimit)
        return;
    // The old node and cost go first; otherwise the key would stand twice in the list and its
    // bytes be counted twice.
    if (auto old = m_images.find(key); old != m_images.end()) {
        m_totalCost -= old->cost;
        m_recency.erase(old->recency);
        m_images.erase(old);
    }
    m_recency.push_front(key);
    m_images.insert(key, Entry{image, cost, m_recency.begin()});
    m_totalCost += cost;
    // Least recently used first.
    while (m_images.size() > countLimit || m_totalCost > totalCostLimit) {
        // Copied, because pop_back destroys the string in the list while the key is still needed
        // for the hash.
        const QString oldest = m_recency.back();
        m_recency.pop_back();
        m_totalCost -= m_images.value(oldest).cost;
        m_images.remove(oldest);
    }
}

#include "moc_AlbumThumbnailCache.cpp"
