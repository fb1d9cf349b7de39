#include "components/SoftShadow.h"

#include "components/SoftBlur.h"

#include <QPainter>

SoftShadow::SoftShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SoftShadow::changed, this, [this] { update(); });
}

void SoftShadow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT changed();
}

void SoftShadow::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT changed();
}

void SoftShadow::setCornerRadius(double radius)
{
    if (m_cornerRadius == radius)
        return;
    m_cornerRadius = radius;
    Q_EMIT changed();
}

void SoftShadow::setOffsetY(double offset)
{
    if (m_offsetY == offset)
        return;
    m_offsetY = offset;
    Q_EMIT changed();
}

void SoftShadow::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT changed();
}

void SoftShadow::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT changed();
}

void SoftShadow::paint(QPainter *painter)
{
    const double m = margin();
    const QRectF shape = QRectF(QPointF(0, 0), size()).adjusted(m, m + m_offsetY, -m, -m + m_offsetY);
    if (!(shape.width() > 0 && shape.height() > 0))
        return;
    // A shadow radius is about two standard deviations of the blur.
    SoftBlur::drawBlurred(*painter, shape, std::max(m_radius / 2, 0.5), [this, shape](QPainter &p) {
        if (!m_text.isEmpty()) {
            p.setPen(m_color);
            p.setFont(m_font);
            p.drawText(shape, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, m_text);
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(shape, m_cornerRadius, m_cornerRadius);
    });
}

#include "moc_SoftShadow.cpp"
