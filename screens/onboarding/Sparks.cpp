/*
 * Draws a burst of 18 dots that spread, shrink and fade as progress goes from 0 to 1. The setters
 * store values and ask for repaints; paint() passes them to paintSparks(), which takes all its
 * input as arguments.
 */
#include "screens/onboarding/Sparks.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

Sparks::Sparks(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void Sparks::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    const bool wasDrawn = m_progress > 0 && m_progress < 1;
    m_progress = progress;
    // Nothing is drawn at 0 or 1, so a jump between them needs no repaint. Going from 0.9 to 1
    // does, to erase the last dots.
    if (wasDrawn || (progress > 0 && progress < 1))
        update();
    Q_EMIT progressChanged();
}

void Sparks::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    m_accent = accent;
    update();
    Q_EMIT accentChanged();
}

void Sparks::setInk(const QColor &ink)
{
    if (m_ink == ink)
        return;
    m_ink = ink;
    update();
    Q_EMIT inkChanged();
}

void Sparks::paintSparks(QPainter &painter, QSizeF size, double c, const QColor &ink, const QColor &accent)
{
    const double W = size.width(), H = size.height();
    if (!(c > 0 && c < 1) || !(W > 0 && H > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity((1 - c) * 0.9);
    const double side = std::min(W, H);
    for (int i = 0; i < 18; ++i) {
        // About 137.5° per step, which scatters neighbouring dots around the centre.
        const double theta = i * 2.3999632297;
        // i % 3 picks one of three rings. With side 100 and c = 0.5 the radii are 22.4, 33.6 and
        // 44.8.
        const double r = (0.4 + 0.6 * c) * side * (0.32 + 0.16 * (i % 3));
        const double f = (1 - 0.5 * c) * (i % 3 == 0 ? 3 : 2);
        painter.setBrush(i % 2 ? ink : accent);
        painter.drawEllipse(QPointF(W / 2 + r * std::cos(theta), H / 2 + r * std::sin(theta)), f, f);
    }
    painter.restore();
}

void Sparks::paint(QPainter *painter)
{
    paintSparks(*painter, size(), m_progress, m_ink, m_accent);
}

#include "moc_Sparks.cpp"
