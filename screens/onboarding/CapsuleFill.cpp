/*
 * Paints a progress fill whose shape comes from the static path(), which needs no item and clips
 * to the outer capsule only when the fill is short.
 */
#include "screens/onboarding/CapsuleFill.h"

#include "components/Capsule.h"

#include <QPainter>
#include <algorithm>

CapsuleFill::CapsuleFill(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CapsuleFill::setFillWidth(double width)
{
    if (m_fillWidth == width)
        return;
    m_fillWidth = width;
    update();
    Q_EMIT fillWidthChanged();
}

void CapsuleFill::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

QPainterPath CapsuleFill::path(QSizeF size, double fillWidth)
{
    // The stored width is not limited, so an overlong fill is cut here.
    fillWidth = std::min(fillWidth, size.width());
    if (!(fillWidth > 0 && size.height() > 0))
        return {};
    const QPainterPath fill = capsulePath(QRectF(0, 0, fillWidth, size.height()));
    // As wide as it is high or wider, the fill's left end is the outer capsule's own.
    if (fillWidth >= size.height())
        return fill;
    // In a 200 by 10 capsule, a fill 4 wide would poke out of the rounded left end without this
    // cut.
    return fill.intersected(capsulePath(QRectF(QPointF(0, 0), size)));
}

void CapsuleFill::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path(size(), m_fillWidth), m_color);
}

#include "moc_CapsuleFill.cpp"
