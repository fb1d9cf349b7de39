/*
 * Paints an in-memory image over the whole item and crops what overhangs. A new image or radius
 * schedules a repaint; paint() then clips to the rounded corners, if there are any, and draws the
 * centred part that sourceRect() picks.
 */
#include "screens/onboarding/FilledImage.h"

#include <QPainter>
#include <QPainterPath>

FilledImage::FilledImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FilledImage::setImage(const QImage &image)
{
    // Compares identity, not pixels: copies that share their data have the same key.
    if (m_image.cacheKey() == image.cacheKey())
        return;
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

QRectF FilledImage::sourceRect(QSizeF source, QSizeF target)
{
    if (source.isEmpty() || target.isEmpty())
        return {};
    // 400 by 300 into 100 by 100: the larger ratio, 1/3, shows 300 by 300 starting at (50, 0).
    const double scale = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown = target / scale;
    return QRectF(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
}

void FilledImage::setCornerRadius(double radius)
{
    if (m_cornerRadius == radius)
        return;
    m_cornerRadius = radius;
    update();
    Q_EMIT cornerRadiusChanged();
}

void FilledImage::paint(QPainter *painter)
{
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), size()), m_cornerRadius, m_cornerRadius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(clip);
    }
    const QRectF from = sourceRect(m_image.size(), size());
    if (from.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), size()), m_image, from);
}

#include "moc_FilledImage.cpp"
