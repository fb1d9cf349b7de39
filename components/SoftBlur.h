#pragma once
// A Gaussian-like blur for soft shapes (shadows, glows): the shape is drawn small, softened
// with three box passes and scaled back up, which looks the same at a fraction of the cost.

#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

namespace SoftBlur {

// Blurs `image` in place with three box passes of `radius` pixels each way.
void boxBlur(QImage &image, int radius);

// Draws what `shape` paints (in the coordinates of `area`) blurred by about `sigma` points,
// into `painter` over `area` grown by three sigmas each side. The result depends on the
// sizes only, so it is the same on every draw.
void drawBlurred(QPainter &painter, const QRectF &area, double sigma, const std::function<void(QPainter &)> &shape);

} // namespace SoftBlur
