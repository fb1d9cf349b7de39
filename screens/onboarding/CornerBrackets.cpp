/*
 * Draws four L-shaped marks into the corners of a painted Qt Quick item. The setters ignore an
 * unchanged value; otherwise they store it, schedule a repaint with update() and notify. paint()
 * shrinks the item's rectangle, has path() build the outline for it and strokes the result.
 */
#include "screens/onboarding/CornerBrackets.h"

#include <QPainter>
#include <algorithm>

CornerBrackets::CornerBrackets(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CornerBrackets::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void CornerBrackets::setLineWidth(double width)
{
    if (m_lineWidth == width)
        return;
    m_lineWidth = width;
    update();
    Q_EMIT lineWidthChanged();
}

QPainterPath CornerBrackets::path(const QRectF &r)
{
    QPainterPath path;
    // Written as a negation so that NaN sizes are turned away too; paint() draws nothing for the
    // empty path.
    if (!(r.width() > 0 && r.height() > 0))
        return path;
    // For 200 by 100 the arms are 13 long: the top left mark runs from (0, 13) through (0, 0) to
    // (13, 0).
    const double L = 0.13 * std::min(r.width(), r.height());
    auto corner = [&](QPointF a, QPointF b, QPointF c) {
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
    };
    corner({r.left(), r.top() + L}, r.topLeft(), {r.left() + L, r.top()});
    corner({r.right(), r.top() + L}, r.topRight(), {r.right() - L, r.top()});
    corner({r.left(), r.bottom() - L}, r.bottomLeft(), {r.left() + L, r.bottom()});
    corner({r.right(), r.bottom() - L}, r.bottomRight(), {r.right() - L, r.bottom()});
    return path;
}

void CornerBrackets::paint(QPainter *painter)
{
    // The stroke is centred on the edges; half of it would fall outside the item.
    const double inset = m_lineWidth / 2;
    const QRectF rect = QRectF(QPointF(0, 0), size()).adjusted(inset, inset, -inset, -inset);
    const QPainterPath brackets = path(rect);
    if (brackets.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(brackets);
}

#include "moc_CornerBrackets.cpp"
