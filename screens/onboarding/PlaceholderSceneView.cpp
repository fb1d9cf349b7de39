/*
 * Exposes one drawn landscape as a painted item. The setters ignore an equal value, otherwise they
 * store it, schedule a repaint and signal; paint() rounds the corners with a clip and hands the
 * drawing to PlaceholderScenes.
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
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), size()), m_cornerRadius, m_cornerRadius);
        painter->setRenderHint(QPainter::Antialiasing);
        // Set before the scene is drawn: PlaceholderScenes::paint intersects its own clip with
        // this one, so the corners stay cut.
        painter->setClipPath(clip);
    }
    PlaceholderScenes::paint(*painter, PlaceholderScenes::forIndex(m_scene), size());
}

#include "moc_PlaceholderSceneView.cpp"
