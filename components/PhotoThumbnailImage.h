#pragma once
// The picture and the byte size of one PhotoAsset, for a cell that shows it: the thumbnail is
// asked of the asset (which decodes off the GUI thread) and drawn scaled to fill the item,
// centred and cropped. A new asset clears the old picture and size at once, so a reused cell
// never shows the previous photo while the next one loads. The request still outstanding is
// cancelled when the asset or the request size changes and when the item goes: a fling through
// hundreds of photos must not leave their decodes queued ahead of the cells it stops on.

#include "core/assets/PhotoAsset.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class PhotoThumbnailImage : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PhotoAsset *asset READ asset WRITE setAsset NOTIFY assetChanged)
    // Pixels to ask for; empty means three times the item's size when the request starts.
    Q_PROPERTY(QSize requestSize READ requestSize WRITE setRequestSize NOTIFY requestSizeChanged)
    // Whether the size is asked of the asset too (otherwise `bytes` stays undefined).
    Q_PROPERTY(bool loadsSize READ loadsSize WRITE setLoadsSize NOTIFY loadsSizeChanged)
    // Bytes, or undefined until the asset answered.
    Q_PROPERTY(QVariant bytes READ bytesVariant NOTIFY bytesChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)
    // How many times an image arrived for the current asset (quick image, final image).
    Q_PROPERTY(int deliveries READ deliveries NOTIFY hasImageChanged)

public:
    explicit PhotoThumbnailImage(QQuickItem *parent = nullptr);
    ~PhotoThumbnailImage() override;

    [[nodiscard]] PhotoAsset *asset() const { return m_asset; }
    void setAsset(PhotoAsset *asset);
    [[nodiscard]] QSize requestSize() const { return m_requestSize; }
    void setRequestSize(QSize size);
    [[nodiscard]] bool loadsSize() const { return m_loadsSize; }
    void setLoadsSize(bool loads);
    [[nodiscard]] std::optional<qint64> bytes() const { return m_bytes; }
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] int deliveries() const { return m_deliveries; }
    [[nodiscard]] QImage image() const { return m_image; }

    // The part of an image of imageSize that fills an item of itemSize: centred, cropped.
    [[nodiscard]] static QRectF fillSourceRect(QSizeF imageSize, QSizeF itemSize);

Q_SIGNALS:
    void assetChanged();
    void requestSizeChanged();
    void loadsSizeChanged();
    void bytesChanged();
    void hasImageChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void releaseResources() override;

private:
    [[nodiscard]] QVariant bytesVariant() const;
    void restart();
    void startIfReady();
    [[nodiscard]] QSize target() const;
    void cancelImageRequest();

    QPointer<PhotoAsset> m_asset;
    QSize m_requestSize;
    bool m_loadsSize = false;
    std::optional<qint64> m_bytes;
    QImage m_image;
    int m_deliveries = 0;
    bool m_imageRequested = false;
    bool m_sizeRequested = false;
    bool m_textureDirty = false;
    // Answers for an asset that is no longer shown carry an older generation and are dropped;
    // image answers also carry the image generation, which a new request size moves on.
    quint64 m_generation = 0;
    quint64 m_imageGeneration = 0;
    // The image request outstanding, of the asset it was made to, at the size it asked for.
    QPointer<PhotoAsset> m_requestedFrom;
    PhotoAsset::ThumbnailRequest m_request = 0;
    QSize m_requestedSize;
};
