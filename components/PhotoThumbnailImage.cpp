/*
 * Requests a thumbnail, and on demand the byte size, of one asset and draws the picture through a
 * scene graph image node. Setters, layout and completion all lead to startIfReady(), which starts
 * whatever is wanted and not yet requested. Answers arrive in callbacks that compare generation
 * counters before storing anything, then schedule a repaint. updatePaintNode() turns the stored
 * image into a texture when the dirty flag is set.
 */
#include "components/PhotoThumbnailImage.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>

PhotoThumbnailImage::PhotoThumbnailImage(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

PhotoThumbnailImage::~PhotoThumbnailImage()
{
    cancelImageRequest();
}

void PhotoThumbnailImage::setAsset(PhotoAsset *asset)
{
    if (m_asset == asset)
        return;
    m_asset = asset;
    restart();
    Q_EMIT assetChanged();
}

void PhotoThumbnailImage::setRequestSize(QSize size)
{
    if (m_requestSize == size)
        return;
    m_requestSize = size;
    Q_EMIT requestSizeChanged();
    // Asked at another size: the old picture stays until the new one replaces it.
    if (m_imageRequested && target() != m_requestedSize) {
        // Only the image generation moves on: the byte size does not depend on the requested
        // pixels, so its pending answer stays valid. If the new target equals the size already
        // asked for, nothing is restarted.
        cancelImageRequest();
        m_imageRequested = false;
        ++m_imageGeneration;
        startIfReady();
    }
}

void PhotoThumbnailImage::setLoadsSize(bool loads)
{
    if (m_loadsSize == loads)
        return;
    m_loadsSize = loads;
    Q_EMIT loadsSizeChanged();
    startIfReady();
}

QVariant PhotoThumbnailImage::bytesVariant() const
{
    return m_bytes ? QVariant::fromValue(*m_bytes) : QVariant();
}

void PhotoThumbnailImage::cancelImageRequest()
{
    if (m_requestedFrom && m_request != 0)
        m_requestedFrom->cancelThumbnail(m_request);
    // Forgetting the request makes a second cancel harmless, as when a restart is followed by
    // destruction.
    m_requestedFrom.clear();
    m_request = 0;
}

void PhotoThumbnailImage::restart()
{
    cancelImageRequest();
    // Both counters move before anything new starts, so a callback still on its way from the old
    // asset no longer matches.
    ++m_generation;
    ++m_imageGeneration;
    m_imageRequested = false;
    m_sizeRequested = false;
    m_deliveries = 0;
    const bool hadImage = !m_image.isNull();
    m_image = QImage();
    m_textureDirty = true;
    update();
    // A delivery count above zero implies a held image, so this signal also covers its reset.
    if (hadImage)
        Q_EMIT hasImageChanged();
    if (m_bytes) {
        m_bytes.reset();
        Q_EMIT bytesChanged();
    }
    startIfReady();
}

void PhotoThumbnailImage::componentComplete()
{
    QQuickItem::componentComplete();
    startIfReady();
}

void PhotoThumbnailImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
    // A cell laid out small first (a view still finding its width) asked for a small picture;
    // grown, it asks again, and the small picture stays until the new one replaces it.
    if (m_imageRequested && m_requestSize.isEmpty()) {
        const QSize wanted = target();
        // Growth in either direction is enough; a shrinking cell keeps the larger picture. An
        // explicit request size skips this, since layout then has no influence on the target.
        if (wanted.width() > m_requestedSize.width() || wanted.height() > m_requestedSize.height()) {
            cancelImageRequest();
            m_imageRequested = false;
            ++m_imageGeneration;
        }
    }
    startIfReady();
}

// Can be called at any time and repeatedly: the two requested flags keep each request from being
// made twice, and without an asset or before completion it does nothing.
void PhotoThumbnailImage::startIfReady()
{
    if (!m_asset || !isComponentComplete())
        return;
    const quint64 generation = m_generation;
    // The callbacks may outlive the item, so they hold a guarded pointer that turns null with it.
    QPointer<PhotoThumbnailImage> self(this);

    if (m_loadsSize && !m_sizeRequested) {
        m_sizeRequested = true;
        m_asset->sizeInBytes([self, generation](qint64 bytes) {
            if (!self || self->m_generation != generation)
                return;
            self->m_bytes = bytes;
            Q_EMIT self->bytesChanged();
        });
    }

    // The cell's size is only known once it is laid out; the request waits for it.
    const QSize size = target();
    if (m_imageRequested || size.isEmpty())
        return;
    m_imageRequested = true;
    m_requestedSize = size;
    m_requestedFrom = m_asset;
    const quint64 imageGeneration = m_imageGeneration;
    m_request = m_asset->thumbnail(size, [self, generation, imageGeneration](const QImage &image) {
        // An empty image is ignored, which leaves the picture already shown in place.
        if (!self || self->m_generation != generation || self->m_imageGeneration != imageGeneration || image.isNull())
            return;
        self->m_image = image;
        ++self->m_deliveries;
        self->m_textureDirty = true;
        self->update();
        Q_EMIT self->hasImageChanged();
    });
}

QSize PhotoThumbnailImage::target() const
{
    // Rounded up: a width of 33.5 asks for 101 pixels. An item without area gives an empty size,
    // which startIfReady() takes as not laid out yet.
    return m_requestSize.isEmpty() ? QSize(int(std::ceil(width() * 3)), int(std::ceil(height() * 3))) : m_requestSize;
}

QRectF PhotoThumbnailImage::fillSourceRect(QSizeF imageSize, QSizeF itemSize)
{
    if (imageSize.isEmpty() || itemSize.isEmpty())
        return {};
    // The larger ratio covers the item, and the other direction is cropped. An image of 400x300 in
    // an item of 100x100 scales by 1/3, so the source is 300x300 starting at (50, 0).
    const double scale = std::max(itemSize.width() / imageSize.width(), itemSize.height() / imageSize.height());
    const double w = itemSize.width() / scale;
    const double h = itemSize.height() / scale;
    return QRectF((imageSize.width() - w) / 2, (imageSize.height() - h) / 2, w, h);
}

QSGNode *PhotoThumbnailImage::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when it gets another one or is deleted itself.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        node->setMipmapFiltering(QSGTexture::Linear);
        // A new node has no texture, and textureSize() below needs one even if the image did not
        // change.
        m_textureDirty = true;
    }
    if (m_textureDirty) {
        // Mipmaps keep a picture decoded at three times the cell's size smooth when drawn small.
        node->setTexture(window()->createTextureFromImage(m_image, QQuickWindow::TextureHasMipmaps));
        m_textureDirty = false;
    }
    const QSize textureSize = node->texture()->textureSize();
    node->setSourceRect(fillSourceRect(textureSize, size()));
    node->setRect(boundingRect());
    return node;
}

void PhotoThumbnailImage::releaseResources()
{
    m_textureDirty = true;
}

#include "moc_PhotoThumbnailImage.cpp"
