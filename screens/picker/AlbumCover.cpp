/*
 * Shows an album's cover as a painted item and loads it again when the album, revision or pixel
 * size changes. Changes that can affect the key only schedule a check; the queued check compares
 * keys, clears the old picture and starts the load() coroutine. That coroutine finds the cover
 * asset, asks the cache for a thumbnail and hands the result to setImage(), which triggers a
 * repaint. m_loadID and the stop token mark each load, so whatever resumes or answers after
 * cancelLoad() finds itself outdated and changes nothing.
 */
#include "screens/picker/AlbumCover.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>

AlbumCover::AlbumCover(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

AlbumCover::~AlbumCover()
{
    cancelLoad();
}

void AlbumCover::setCollection(const QVariant &collection)
{
    // Not compared with the old value; the key check decides later whether anything has to load.
    m_collection = collection;
    Q_EMIT collectionChanged();
    scheduleReload();
}

void AlbumCover::setAllPhotosCover(const QVariant &asset)
{
    m_allPhotosCover = asset;
    Q_EMIT allPhotosCoverChanged();
    scheduleReload();
}

void AlbumCover::setRevision(int revision)
{
    if (m_revision == revision)
        return;
    m_revision = revision;
    Q_EMIT revisionChanged();
    scheduleReload();
}

void AlbumCover::setCache(AlbumThumbnailCache *cache)
{
    if (m_cache == cache)
        return;
    // Must come before m_cache changes, because the running image request can be cancelled only
    // through the manager of the cache that issued it. Clearing the key makes the next check load
    // again even when album, revision and size are the same.
    reset();
    m_loadKey.clear();
    m_cache = cache;
    Q_EMIT cacheChanged();
    scheduleReload();
}

void AlbumCover::setPointSize(int points)
{
    if (m_pointSize == points)
        return;
    m_pointSize = points;
    Q_EMIT pointSizeChanged();
    scheduleReload();
}

void AlbumCover::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

int AlbumCover::pixelSize() const
{
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    // Rounded up so the picture is not smaller than its side on screen: 45 points at scale 1.5
    // give 67.5, so 68 pixels are asked for.
    return int(std::ceil(scale * m_pointSize));
}

QString AlbumCover::currentKey() const
{
    const auto album = m_collection.value<LibraryAlbum>();
    const QString which = album.isNull() ? QStringLiteral("all") : album.localIdentifier();
    return which + QLatin1Char('-') + QString::number(m_revision) + QLatin1Char('-') + QString::number(pixelSize());
}

void AlbumCover::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    scheduleReload();
}

void AlbumCover::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        scheduleReload();
}

void AlbumCover::scheduleReload()
{
    if (!isComponentComplete() || m_reloadScheduled)
        return;
    m_reloadScheduled = true;
    QMetaObject::invokeMethod(this, &AlbumCover::reloadIfKeyChanged, Qt::QueuedConnection);
}

void AlbumCover::reloadIfKeyChanged()
{
    m_reloadScheduled = false;
    const QString key = currentKey();
    // Without a cache the key is not recorded, so setting one later still finds a difference and
    // loads.
    if (key == m_loadKey || !m_cache)
        return;
    m_loadKey = key;
    Q_EMIT loadKeyChanged();
    reset();
    load(QPointer<AlbumCover>(this), m_loadID, m_stop.get_token());
}

void AlbumCover::reset()
{
    cancelLoad();
    setImage({});
}

void AlbumCover::cancelLoad()
{
    // A stopped source stays stopped, so the next load needs a new one.
    m_stop.request_stop();
    m_stop = std::stop_source();
    ++m_loadID;
    if (m_request && m_cache)
        m_cache->manager().cancelImageRequest(*m_request);
    m_request.reset();
}

QCoro::Task<void> AlbumCover::load(QPointer<AlbumCover> self, quint64 loadID, std::stop_token stop)
{
    const auto album = self->m_collection.value<LibraryAlbum>();
    std::optional<LibraryAsset> cover;
    if (album.isNull()) {
        if (self->m_allPhotosCover.canConvert<LibraryAsset>())
            cover = self->m_allPhotosCover.value<LibraryAsset>();
    } else {
        QPointer<AlbumThumbnailCache> cache = self->m_cache;
        auto resolving = cache->resolver().coverAsset(album, stop);
        cover = co_await resolving;
    }
    // Checked again because the item, the cache or the load may have changed during the wait; self
    // comes first, as later checks read through it.
    if (!self || stop.stop_requested() || self->m_loadID != loadID || !self->m_cache || !cover || cover->isNull())
        co_return;
    const auto request = self->m_cache->requestThumbnail(*cover, self->pixelSize(), [self, loadID](const QImage &image) {
        if (self && self->m_loadID == loadID)
            self->setImage(image);
    });
    // A cover from memory has been shown already and leaves nothing to cancel.
    if (self->m_loadID == loadID)
        self->m_request = request;
}

void AlbumCover::setImage(const QImage &image)
{
    const bool had = hasImage();
    if (had && image.isNull())
        m_image = QImage();
    else if (!image.isNull())
        m_image = image;
    else
        return;
    update();
    if (had != hasImage())
        Q_EMIT hasImageChanged();
}

void AlbumCover::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF target = boundingRect();
    // Scaled to fill: the middle of the picture, cropped to the item's shape.
    const QSizeF source = m_image.size();
    // The larger ratio fills the item. A 400x300 picture in a 48x48 item gives max(0.12, 0.16) =
    // 0.16, so a 300x300 part is shown, starting at x = 50, y = 0.
    const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF sourceRect((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                            shown.width(), shown.height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
        painter->setClipPath(clip);
    }
    painter->drawImage(target, m_image, sourceRect);
}
