#pragma once
// Draws one decoded picture, fitted into the item (aspect fit) or filling it (aspect fill,
// the overflow cut off), with linear filtering.
//
// The pixels are handed to the scene graph once and then let go: a 4096-pixel photo costs its
// texture only, not a second copy in memory. Should the texture be lost (the window changed
// or released its graphics resources), imageLost() asks the owner for the picture again.

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class PhotoImageItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the picture items.")
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // The shown picture's size in pixels; empty while there is none.
    Q_PROPERTY(QSize imagePixelSize READ imagePixelSize NOTIFY imageChanged)

public:
    enum FillMode { Fit, Fill };
    Q_ENUM(FillMode)

    explicit PhotoImageItem(QQuickItem *parent = nullptr);

    [[nodiscard]] FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    [[nodiscard]] bool hasImage() const { return !m_imageSize.isEmpty(); }
    [[nodiscard]] QSize imagePixelSize() const { return m_imageSize; }

    // A null image clears the item.
    void setImage(const QImage &image);

Q_SIGNALS:
    void fillModeChanged();
    void imageChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void releaseResources() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    // The texture is gone and the pixels were let go: the owner should set the image again.
    virtual void imageLost() {}

private:
    FillMode m_fillMode = Fit;
    QImage m_pending;      // waiting to become a texture
    QSize m_imageSize;
    bool m_textureDirty = false;
    bool m_lost = false;   // the texture went with the pixels; the owner has not been asked yet

    void askAgainIfShown();
};
