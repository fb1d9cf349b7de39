#pragma once
// The album menu's cover images: kept in memory (at most 128 of them and 8 MiB of pixels) and
// fetched from the library through an image manager of this cache's own. A library load
// invalidates the cache: answers to requests made before it are dropped.
// Used from the GUI thread.

#include "core/assets/AlbumCoverResolver.h"
#include "platform/photolibrary/ImageManager.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <list>
#include <optional>

class AlbumThumbnailCache : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr int countLimit = 128;
    static constexpr qint64 totalCostLimit = 8388608;

    explicit AlbumThumbnailCache(QObject *parent = nullptr);
    ~AlbumThumbnailCache() override;

    // A cover for a pixelSize × pixelSize square: from memory at once (answer none), or later
    // from the library (answer the request number, cancellable on manager()). A cancelled or
    // empty answer, or one that outlived a revision change, never reaches the completion.
    std::optional<RequestID> requestThumbnail(const LibraryAsset &asset, int pixelSize,
                                              std::function<void(const QImage &)> completion);

    // "<identifier>-<modification time in seconds since 1970, shortest exact form with at least
    // one decimal>-<pixelSize>"
    [[nodiscard]] static QString key(const LibraryAsset &asset, int pixelSize);
    [[nodiscard]] bool containsImage(const QString &key) const { return m_images.contains(key); }
    [[nodiscard]] int imageCount() const { return int(m_images.size()); }
    [[nodiscard]] qint64 totalCost() const { return m_totalCost; }

    [[nodiscard]] int revision() const { return m_revision; }
    // What a library load does: a new revision and no images.
    void invalidate();

    [[nodiscard]] ImageManager &manager() { return m_manager; }
    [[nodiscard]] AlbumCoverResolver &resolver() { return m_resolver; }

Q_SIGNALS:
    void revisionChanged();

private:
    void insertImage(const QString &key, const QImage &image);
    void touch(const QString &key);

    struct Entry
    {
        QImage image;
        qint64 cost = 0;
        std::list<QString>::iterator recency;
    };
    QHash<QString, Entry> m_images;
    std::list<QString> m_recency;   // most recently used first
    qint64 m_totalCost = 0;
    ImageManager m_manager;
    AlbumCoverResolver m_resolver;
    int m_revision = 0;
};
