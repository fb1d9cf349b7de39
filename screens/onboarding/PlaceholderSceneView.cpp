/*
 * Paints one landscape through a cached image. The setters store a value and ask for a repaint;
 * paint() then compares the cache with the item's size, the device's pixel ratio and the scene,
 * renders it again if one of them differs, and copies it out through the rounded clip.
 */
#include "screens/onboarding/PlaceholderSceneView.h"

#include "screens/onboarding/PlaceholderScenes.h"

#include <QPainter>
#include <QPainterPath>

PlaceholderSceneView::PlaceholderSceneView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PlaceholderSceneView::setScene(int scene)
{
    if (m_scene == scene)
        return;
    m_scene = scene;
    update();
    Q_EMIT sceneChanged();
}

void PlaceholderSceneView::setCornerRadius(double radius)
{
    if (m_cornerRadius == radius)
        return;
    m_cornerRadius = radius;
    update();
    Q_EMIT cornerRadiusChanged();
}

void PlaceholderSceneView::paint(QPainter *painter)
{
    // The landscape is drawn once per scene and size: a photo that shrinks keeps the radius of
    // its corners on screen, and a new radius only clips the same drawing again.
    const qreal ratio = painter->device()->devicePixelRatioF();
    // Device pixels: a 100 × 50 item at a ratio of 2 needs a 200 × 100 image.
    const QSize pixels = (size() * ratio).toSize();
    if (m_drawn.size() != pixels || m_drawn.devicePixelRatio() != ratio || m_drawnScene != m_scene) {
        m_drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens on the image, so the scene is drawn in item units and
        // size() covers it all.
        m_drawn.setDevicePixelRatio(ratio);
        // A new QImage starts with undefined pixels.
        m_drawn.fill(Qt::transparent);
        QPainter scenePainter(&m_drawn);
        scenePainter.setRenderHint(QPainter::Antialiasing);
        PlaceholderScenes::paint(scenePainter, PlaceholderScenes::forIndex(m_scene), size());
        m_drawnScene = m_scene;
    }
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), size()), m_cornerRadius, m_cornerRadius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(clip);
    }
    painter->drawImage(QRectF(QPointF(0, 0), size()), m_drawn);
}

#include "moc_PlaceholderSceneView.cpp"
