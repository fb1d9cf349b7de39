#include "screens/comparison/PhotoZoom.h"

#include <algorithm>

namespace {

QPointF clamped(QPointF offset, QSizeF limit)
{
    return {std::clamp(offset.x(), -limit.width(), limit.width()),
            std::clamp(offset.y(), -limit.height(), limit.height())};
}

double clampedScale(double scale)
{
    return std::clamp(scale, PhotoZoom::minScale, PhotoZoom::maxScale);
}

} // namespace

QSizeF PhotoZoom::panLimit(double scale, QSizeF content, QSizeF container)
{
    return {std::max((content.width() * scale - container.width()) / 2, 0.0),
            std::max((content.height() * scale - container.height()) / 2, 0.0)};
}

QSizeF PhotoZoom::contentSize(std::optional<QSizeF> imageSize, QSizeF view)
{
    if (!imageSize || imageSize->width() <= 0 || imageSize->height() <= 0)
        return view;
    const double k = std::min(view.width() / imageSize->width(), view.height() / imageSize->height());
    return {imageSize->width() * k, imageSize->height() * k};
}

void PhotoZoom::zoom(double to, QSizeF content, QSizeF container)
{
    const double next = clampedScale(to);
    offset = clamped(offset * (next / scale), panLimit(next, content, container));
    scale = next;
}

void PhotoZoom::zoom(double to, QPointF anchor, QSizeF content, QSizeF container)
{
    const double next = clampedScale(to);
    // The anchor's distance from the centre, q, shows content point (q − offset) / scale; it
    // stays under the anchor when q − offset′ = (q − offset) · next / scale.
    const QPointF q = anchor - QPointF(container.width() / 2, container.height() / 2);
    offset = clamped(q - (q - offset) * (next / scale), panLimit(next, content, container));
    scale = next;
}

void PhotoZoom::toggle(std::optional<QPointF> at, QSizeF content, QSizeF container)
{
    if (isZoomedIn()) {
        *this = PhotoZoom();
        return;
    }
    scale = toggledScale;
    if (at) {
        // A point d from the centre moves to 3d by the scale and back by −2d.
        const QPointF d = *at - QPointF(container.width() / 2, container.height() / 2);
        offset = clamped(d * -2.0, panLimit(toggledScale, content, container));
    }
}

void PhotoZoom::pan(QPointF to, QSizeF content, QSizeF container)
{
    offset = clamped(to, panLimit(scale, content, container));
}
