/*
 * Keeps one PhotoZoom and sends each new value through set(), which stores it and signals. The
 * direct operations stop the spring, change a copy and set it at once, since a spring left running
 * would overwrite their value at its next step. toggle() and reset() pass a target to springTo(),
 * which animates from the value held at that moment.
 */
#include "screens/comparison/PhotoZoomState.h"

#include "platform/services/ReduceMotion.h"

#include <QEasingCurve>
#include <cmath>

PhotoZoomState::PhotoZoomState(QObject *parent)
    : QObject(parent)
{
    m_spring.setStartValue(0.0);
    m_spring.setEndValue(1.0);
    m_spring.setDuration(springMilliseconds);
    QEasingCurve curve;
    curve.setCustomType(&PhotoZoomState::springProgress);
    m_spring.setEasingCurve(curve);
    connect(&m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        PhotoZoom zoom;
        // t passes 1 briefly, reaching about 1.006 near 0.33 s, so a spring from scale 1 to 3
        // peaks near 3.013 before it settles.
        zoom.scale = m_springFrom.scale + (m_springTarget.scale - m_springFrom.scale) * t;
        zoom.offset = m_springFrom.offset + (m_springTarget.offset - m_springFrom.offset) * t;
        set(zoom);
    });
    // Lands on the exact target, free of interpolation rounding. stop() does not emit finished, so
    // an interrupted spring never jumps to its old target.
    connect(&m_spring, &QVariantAnimation::finished, this, [this] { set(m_springTarget); });
}

double PhotoZoomState::springProgress(double progress)
{
    // The formula only approaches 1; at 0.5 s it is within 0.001, and this closes the gap.
    if (progress >= 1)
        return 1;
    // An underdamped spring's step response: ω from the response time, ζ the damping fraction.
    constexpr double response = 0.35;
    constexpr double zeta = 0.85;
    const double omega = 2 * M_PI / response;
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    // Progress 0.5 is t = 0.25 s, where the result is already about 0.99.
    const double t = progress * springMilliseconds / 1000.0;
    const double envelope = std::exp(-zeta * omega * t);
    return 1 - envelope * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
}

QSizeF PhotoZoomState::contentSize(const QVariant &imageSize, QSizeF view) const
{
    std::optional<QSizeF> size;
    // Undefined, null or a value that is no size leaves `size` empty, which yields the whole view.
    if (imageSize.canConvert<QSizeF>() && imageSize.isValid() && !imageSize.isNull())
        size = imageSize.toSizeF();
    return PhotoZoom::contentSize(size, view);
}

void PhotoZoomState::set(const PhotoZoom &zoom)
{
    if (zoom == m_zoom)
        return;
    // Taken before the assignment; going from 1 to 1.005 emits changed() alone, as the threshold
    // is not crossed.
    const bool wasZoomedIn = m_zoom.isZoomedIn();
    m_zoom = zoom;
    Q_EMIT changed();
    if (wasZoomedIn != m_zoom.isZoomedIn())
        Q_EMIT zoomedInChanged();
}

void PhotoZoomState::springTo(const PhotoZoom &target)
{
    m_spring.stop();
    if (ReduceMotion::shared()->enabled()) {
        set(target);
        return;
    }
    // Each step reads these two, so they are set before start(). Starting from m_zoom lets a
    // spring begun during another continue from where the picture is.
    m_springFrom = m_zoom;
    m_springTarget = target;
    m_spring.start();
}

void PhotoZoomState::zoomTo(double scale, QSizeF content, QSizeF container)
{
    m_spring.stop();
    PhotoZoom zoom = m_zoom;
    zoom.zoom(scale, content, container);
    set(zoom);
}

void PhotoZoomState::zoomAround(double scale, QPointF anchor, QSizeF content, QSizeF container)
{
    m_spring.stop();
    PhotoZoom zoom = m_zoom;
    zoom.zoom(scale, anchor, content, container);
    set(zoom);
}

void PhotoZoomState::panTo(QPointF offset, QSizeF content, QSizeF container)
{
    m_spring.stop();
    PhotoZoom zoom = m_zoom;
    zoom.pan(offset, content, container);
    set(zoom);
}

void PhotoZoomState::toggle(const QVariant &at, QSizeF content, QSizeF container)
{
    PhotoZoom zoom = m_zoom;
    std::optional<QPointF> point;
    if (at.isValid() && !at.isNull() && at.canConvert<QPointF>())
        point = at.toPointF();
    zoom.toggle(point, content, container);
    springTo(zoom);
}

void PhotoZoomState::reset()
{
    springTo(PhotoZoom());
}

#include "moc_PhotoZoomState.cpp"
