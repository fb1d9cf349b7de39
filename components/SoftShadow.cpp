#include "components/SoftShadow.h"

#include "components/SoftBlur.h"

#include <QPainter>

SoftShadow::SoftShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SoftShadow::changed, this, [this] {
        m_stretched = QImage();
        update();
    });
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
    const QSizeF whole = size();
    if (!m_text.isEmpty()) {
        paintWhole(*painter, whole);
        return;
    }
    // A rounded rectangle's shadow is the same all along its straight sides: drawn once at the
    // smallest size that holds its corners and the blur around them, its middle stretches to
    // any size, so a shadow that resizes on every frame (a shrinking photo's) is not blurred
    // again each time.
    const int edge = int(std::ceil(margin() + std::abs(m_offsetY) + m_cornerRadius + 1.5 * m_radius)) + 2;
    const int corners = 2 * edge + 4;
    if (!(whole.width() > corners && whole.height() > corners)) {
        paintWhole(*painter, whole);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (m_stretched.isNull() || m_stretched.devicePixelRatio() != ratio) {
        m_stretched = QImage(QSize(corners, corners) * ratio, QImage::Format_ARGB32_Premultiplied);
        m_stretched.setDevicePixelRatio(ratio);
        m_stretched.fill(Qt::transparent);
        QPainter small(&m_stretched);
        small.setRenderHint(QPainter::Antialiasing);
        paintWhole(small, QSizeF(corners, corners));
    }
    // Three columns and three rows: the corners as drawn, the sides and the middle stretched.
    const double from[3] = {0, double(edge), double(corners - edge)};
    const double fromSpan[3] = {double(edge), double(corners - 2 * edge), double(edge)};
    const double toX[3] = {0, double(edge), whole.width() - edge};
    const double toWidth[3] = {double(edge), whole.width() - 2 * edge, double(edge)};
    const double toY[3] = {0, double(edge), whole.height() - edge};
    const double toHeight[3] = {double(edge), whole.height() - 2 * edge, double(edge)};
    painter->save();
    // No antialiased edges: neighbouring pieces meet without a seam.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            painter->drawImage(QRectF(toX[column], toY[row], toWidth[column], toHeight[row]), m_stretched,
                               QRectF(from[column] * ratio, from[row] * ratio, fromSpan[column] * ratio, fromSpan[row] * ratio));
        }
    }
    painter->restore();
}

void SoftShadow::paintWhole(QPainter &painter, QSizeF whole) const
{
    const double m = margin();
    const QRectF shape = QRectF(QPointF(0, 0), whole).adjusted(m, m + m_offsetY, -m, -m + m_offsetY);
    if (!(shape.width() > 0 && shape.height() > 0))
        return;
    // A shadow radius is about two standard deviations of the blur.
    SoftBlur::drawBlurred(painter, shape, std::max(m_radius / 2, 0.5), [this, shape](QPainter &p) {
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
