#pragma once
// The picture of one row of the album menu: the album's cover photo (its key photo, else its
// newest), or the newest photo of the library for the "All Photos" row, square-cropped from the
// picker's album thumbnail cache. A load is keyed by the album, the model's album revision and
// the pixel size; a change of key cancels the running load and starts over, and an answer that
// arrives for an older load is dropped.

#include "core/assets/AlbumThumbnailCache.h"
#include "platform/photolibrary/LibraryAlbum.h"
#include "platform/photolibrary/LibraryAsset.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>

class AlbumCover : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The album (a LibraryAlbum), or nothing for the "All Photos" row.
    Q_PROPERTY(QVariant collection READ collection WRITE setCollection NOTIFY collectionChanged)
    // The "All Photos" row's cover (a LibraryAsset), or nothing when the library is empty.
    Q_PROPERTY(QVariant allPhotosCover READ allPhotosCover WRITE setAllPhotosCover NOTIFY allPhotosCoverChanged)
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY revisionChanged)
    Q_PROPERTY(AlbumThumbnailCache *cache READ cache WRITE setCache NOTIFY cacheChanged)
    // The side in points; the pixels asked for follow the screen's scale.
    Q_PROPERTY(int pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)
    // What the running load is keyed by ("<album or all>-<revision>-<pixels>").
    Q_PROPERTY(QString loadKey READ loadKey NOTIFY loadKeyChanged)

public:
    explicit AlbumCover(QQuickItem *parent = nullptr);
    ~AlbumCover() override;

    [[nodiscard]] QVariant collection() const { return m_collection; }
    void setCollection(const QVariant &collection);
    [[nodiscard]] QVariant allPhotosCover() const { return m_allPhotosCover; }
    void setAllPhotosCover(const QVariant &asset);
    [[nodiscard]] int revision() const { return m_revision; }
    void setRevision(int revision);
    [[nodiscard]] AlbumThumbnailCache *cache() const { return m_cache; }
    void setCache(AlbumThumbnailCache *cache);
    [[nodiscard]] int pointSize() const { return m_pointSize; }
    void setPointSize(int points);
    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] QString loadKey() const { return m_loadKey; }

    [[nodiscard]] int pixelSize() const;
    [[nodiscard]] const QImage &image() const { return m_image; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void collectionChanged();
    void allPhotosCoverChanged();
    void revisionChanged();
    void cacheChanged();
    void pointSizeChanged();
    void cornerRadiusChanged();
    void hasImageChanged();
    void loadKeyChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    [[nodiscard]] QString currentKey() const;
    // Restarts the load when its key changed; once per turn of the event loop, so that
    // properties changed together start one load.
    void scheduleReload();
    void reloadIfKeyChanged();
    // A new load id; the running load, and its image request, are withdrawn.
    void cancelLoad();
    void reset();   // cancelLoad() and no image
    void setImage(const QImage &image);
    static QCoro::Task<void> load(QPointer<AlbumCover> self, quint64 loadID, std::stop_token stop);

    QVariant m_collection;
    QVariant m_allPhotosCover;
    int m_revision = 0;
    QPointer<AlbumThumbnailCache> m_cache;
    int m_pointSize = 48;
    qreal m_cornerRadius = 0;

    QImage m_image;
    std::optional<RequestID> m_request;
    quint64 m_loadID = 0;
    std::stop_source m_stop;
    QString m_loadKey;
    bool m_reloadScheduled = false;
};
