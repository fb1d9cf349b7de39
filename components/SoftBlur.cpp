/*
 * Blurs an image by averaging neighbouring pixels along rows and then columns, three times over.
 * For painted shapes it first renders into a small transparent image, blurs that and draws it
 * enlarged, so the blur radius stays at three small pixels whatever the sigma.
 */
#include "components/SoftBlur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One box pass over `count` pixels `stride` apart, through a copy of the line.
void boxPass(quint32 *first, int count, int stride, int radius, std::vector<quint32> &line)
{
    // The averages must read the original pixels, not those already overwritten in this pass.
    for (int i = 0; i < count; ++i)
        line[i] = first[i * stride];
    for (int i = 0; i < count; ++i) {
        unsigned sum[4] = {0, 0, 0, 0};
        // The window shrinks at the ends: with radius 3, pixel 0 averages pixels 0 to 3 and
        // divides by 4, so edges do not fade towards black.
        const int from = std::max(0, i - radius), to = std::min(count - 1, i + radius);
        for (int k = from; k <= to; ++k)
            for (int c = 0; c < 4; ++c)
                sum[c] += (line[k] >> (8 * c)) & 0xff;
        const unsigned n = unsigned(to - from + 1);
        quint32 v = 0;
        for (int c = 0; c < 4; ++c)
            v |= quint32(sum[c] / n) << (8 * c);
        first[i * stride] = v;
    }
}

} // namespace

void SoftBlur::boxBlur(QImage &image, int radius)
{
    if (image.isNull() || radius <= 0)
        return;
    // Premultiplied channels can be averaged independently; transparent pixels then add no colour
    // of their own.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // Counted in pixels, because rows are stepped through as 32-bit values.
    const int stride = int(image.bytesPerLine() / 4);
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    std::vector<quint32> line(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxPass(bits + y * stride, w, 1, radius, line);
        for (int x = 0; x < w; ++x)
            boxPass(bits + x, h, stride, radius, line);
    }
}

void SoftBlur::drawBlurred(QPainter &painter, const QRectF &area, double sigma, const std::function<void(QPainter &)> &shape)
{
    // Written as negated comparisons so that NaN is rejected too.
    if (!(area.width() > 0 && area.height() > 0) || !(sigma > 0))
        return;
    constexpr int radius = 3;   // pixels per sigma in the small image
    const double scale = radius / sigma;
    // Three passes of radius 3 spread at most 9 small pixels, exactly three sigmas. For sigma 12
    // the scale is 0.25, and an area 100 wide grows to 172, or 43 pixels.
    const double margin = 3 * sigma;
    const QRectF grown = area.adjusted(-margin, -margin, margin, margin);
    const QSize pixels(std::max(1, int(std::ceil(grown.width() * scale))), std::max(1, int(std::ceil(grown.height() * scale))));
    QImage small(pixels, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter sp(&small);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(scale, scale);
        sp.translate(-grown.topLeft());
        shape(sp);
    }
    boxBlur(small, radius);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(grown.topLeft(), QSizeF(pixels) / scale), small);
    painter.restore();
}
