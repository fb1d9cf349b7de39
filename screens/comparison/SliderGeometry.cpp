/*
 * Computes the picture's edges, the divider and the shown height from the area, image size, split
 * and zoom, anew on each call. Nothing derived is stored, so each change of an input has to end in
 * changed(), which makes bindings read the results again. Positions are x values in the area,
 * while the zoom's offset counts from its centre.
 */
#include "screens/comparison/SliderGeometry.h"

#include <algorithm>

SliderGeometry::SliderGeometry(QObject *parent)
    : QObject(parent)
{
    connect(this, &SliderGeometry::splitChanged, this, &SliderGeometry::changed);
}

void SliderGeometry::setAreaSize(QSizeF size)
{
    if (size == m_area)
        return;
    m_area = size;
    Q_EMIT changed();
}

void SliderGeometry::setImageSize(QSizeF size)
{
    if (size == m_image)
        return;
    m_image = size;
    Q_EMIT changed();
}

void SliderGeometry::setZoom(PhotoZoomState *zoom)
{
    if (zoom == m_zoom)
        return;
    // Otherwise the former zoom would go on raising changed() here.
    if (m_zoom)
        disconnect(m_zoom, nullptr, this, nullptr);
    m_zoom = zoom;
    if (m_zoom)
        connect(m_zoom, &PhotoZoomState::changed, this, &SliderGeometry::changed);
    Q_EMIT changed();
}

void SliderGeometry::setSplit(double split)
{
    // Clamped before the comparison, so dragging on past an edge emits nothing more.
    split = std::clamp(split, 0.0, 1.0);
    if (split == m_split)
        return;
    m_split = split;
    Q_EMIT splitChanged();
}

QPointF SliderGeometry::offset() const
{
    return m_zoom ? m_zoom->value().offset : QPointF();
}

QSizeF SliderGeometry::fittedSize() const
{
    return PhotoZoom::contentSize(m_image.isEmpty() ? std::optional<QSizeF>() : std::optional<QSizeF>(m_image), m_area);
}

double SliderGeometry::rightEdge() const
{
    // In an area 400 wide, a fitted width of 300 at scale 2 and offset 50 gives (400 + 600) / 2 +
    // 50 = 550, cut to 400.
    return std::min((m_area.width() + fittedSize().width() * scale()) / 2 + offset().x(), m_area.width());
}

double SliderGeometry::leftEdge() const
{
    return std::max((m_area.width() - fittedSize().width() * scale()) / 2 + offset().x(), 0.0);
}

double SliderGeometry::dividerX() const
{
    // Stays 1 inside both edges without changing m_split: with split 0 and a left edge at 50 the
    // divider is at 51. If the picture is too narrow for both, the right edge wins.
    return std::min(rightEdge() - 1, std::max(m_area.width() * m_split, leftEdge() + 1));
}

double SliderGeometry::shownHeight() const
{
    return std::min(fittedSize().height() * scale(), m_area.height());
}

bool SliderGeometry::dragMovesDivider(double startX) const
{
    if (scale() > PhotoZoom::zoomedInThreshold)
        return std::abs(startX - dividerX()) < dividerGrip;
    return true;
}

void SliderGeometry::moveDivider(double x)
{
    // Before the area has a width there is no fraction to compute.
    if (m_area.width() <= 0)
        return;
    setSplit(x / m_area.width());
}

void SliderGeometry::increment()
{
    setSplit(std::min(m_split + 0.1, 1.0));
}

void SliderGeometry::decrement()
{
    setSplit(std::max(m_split - 0.1, 0.0));
}

#include "moc_SliderGeometry.cpp"
