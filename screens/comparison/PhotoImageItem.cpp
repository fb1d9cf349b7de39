#include "screens/comparison/PhotoImageItem.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

PhotoImageItem::PhotoImageItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void PhotoImageItem::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    Q_EMIT fillModeChanged();
    update();
}

void PhotoImageItem::setImage(const QImage &image)
{
    const QSize size = image.isNull() ? QSize() : image.size();
    m_pending = image;
    m_textureDirty = true;
    const bool changed = size != m_imageSize || !image.isNull();
    m_imageSize = size;
    update();
    if (changed)
        Q_EMIT imageChanged();
}

void PhotoImageItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PhotoImageItem::releaseResources()
{
    // The node and its texture go with the scene graph; without the pixels the picture has to
    // come again.
    if (hasImage() && m_pending.isNull()) {
        m_imageSize = {};
        Q_EMIT imageChanged();
        QMetaObject::invokeMethod(this, [this] { imageLost(); }, Qt::QueuedConnection);
    }
}

QSGNode *PhotoImageItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_textureDirty) {
        m_textureDirty = false;
        if (m_pending.isNull()) {
            delete node;
            return nullptr;
        }
        // No mipmaps: building them for a 12-megapixel texture takes seconds on a software GL
        // and adds a third to its memory, and the screens ask for a decode near the size shown.
        QSGTexture *texture = window()->createTextureFromImage(m_pending);
        // The texture keeps what it needs until it is uploaded; this item no longer needs it.
        m_pending = QImage();
        if (!texture) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
        }
        texture->setFiltering(QSGTexture::Linear);
        node->setTexture(texture);
        node->setFiltering(QSGTexture::Linear);
    }
    if (!node)
        return nullptr;

    const QSizeF image = m_imageSize;
    const QRectF bounds = boundingRect();
    if (image.isEmpty() || bounds.isEmpty()) {
        node->setRect(QRectF());
        return node;
    }
    const double kFit = std::min(bounds.width() / image.width(), bounds.height() / image.height());
    const double kFill = std::max(bounds.width() / image.width(), bounds.height() / image.height());
    if (m_fillMode == Fit) {
        const QSizeF shown = image * kFit;
        node->setRect(QRectF(bounds.center() - QPointF(shown.width() / 2, shown.height() / 2), shown));
        node->setSourceRect(QRectF(QPointF(0, 0), image));
    } else {
        // The part of the picture that shows, centred.
        const QSizeF source = bounds.size() / kFill;
        node->setRect(bounds);
        node->setSourceRect(QRectF(QPointF((image.width() - source.width()) / 2, (image.height() - source.height()) / 2), source));
    }
    return node;
}

#include "moc_PhotoImageItem.cpp"
