/*
 * Draws six landscapes from gradients, glows, silhouettes and seeded noise. paint() saves the
 * painter, clips it, picks a scene function and then runs finish(), so grain and vignette lie over
 * the whole picture. Scenes paint from back to front, so the order of their calls decides what
 * hides what. Those with randomness build their generator inside the call from fixed seeds;
 * adding, removing or reordering next() calls changes the values that follow. Only the grain
 * images are kept between calls.
 */
#include "screens/onboarding/PlaceholderScenes.h"

#include "screens/onboarding/ShowcaseEasing.h"
#include "components/SoftBlur.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Splits a 0xRRGGBB value into channels: 0x2b0d1e gives red 43, green 13, blue 30.
QColor rgb(unsigned value, double opacity = 1.0)
{
    QColor c = QColor::fromRgb((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    c.setAlphaF(float(opacity));
    return c;
}

void fillVertical(QPainter &p, const QRectF &rect, std::initializer_list<unsigned> colours)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    const int n = int(colours.size());
    int i = 0;
    // Stops are spread evenly: four colours land at 0, 1/3, 2/3 and 1. A single colour goes to 0,
    // which avoids dividing by n - 1 = 0.
    for (unsigned c : colours)
        gradient.setColorAt(n > 1 ? double(i++) / (n - 1) : 0.0, rgb(c));
    p.fillRect(rect, gradient);
}

void glow(QPainter &p, unsigned colour, double opacity, QPointF centre, double radius)
{
    if (radius <= 0)
        return;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, rgb(colour, opacity));
    // The edge keeps the hue and drops only the alpha, so the glow fades out without a rim.
    gradient.setColorAt(1, rgb(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, radius, radius);
}

void disc(QPainter &p, unsigned colour, QPointF centre, double radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(colour));
    p.drawEllipse(centre, radius, radius);
}

void ridge(QPainter &p, std::initializer_list<double> heights, QSizeF size, const QBrush &brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(PlaceholderScenes::ridgePath(std::span(heights.begin(), heights.size()), size));
}

void dusk(QPainter &p, double W, double H)
{
    fillVertical(p, QRectF(0, 0, W, H), {0x2b0d1e, 0x8e1a3a, 0xe5573f, 0xf9b575});
    const QPointF sun(0.62 * W, 0.52 * H);
    glow(p, 0xffddaa, 0.85, sun, 0.5 * W);
    disc(p, 0xffe8c4, sun, 0.1 * W);
    // Near the sun's x this ridge line runs at about 0.49 H, above the sun's centre at 0.52 H, so
    // the sun looks half set. The later ridges sit lower and darker, which reads as nearer.
    ridge(p, {0.58, 0.5, 0.56, 0.47, 0.53, 0.6}, {W, H}, rgb(0x8e2541));
    ridge(p, {0.7, 0.62, 0.69, 0.6, 0.66, 0.72}, {W, H}, rgb(0x5a1328));
    ridge(p, {0.86, 0.79, 0.85, 0.8, 0.76, 0.83}, {W, H}, rgb(0x1e0710));
}

void coast(QPainter &p, double W, double H)
{
    const double d = 0.6 * H;
    fillVertical(p, QRectF(0, 0, W, d), {0x0f2338, 0x2f5d86, 0xc9a18a, 0xf3c59b});
    const QPointF sun(0.38 * W, d);
    glow(p, 0xffd3a6, 0.8, sun, 0.45 * W);
    disc(p, 0xffebd0, sun, 0.07 * W);
    // No pen is set here: disc() has left NoPen on the painter, and the streaks below rely on it
    // too.
    p.setBrush(rgb(0x14263a));
    p.drawEllipse(QRectF(0.62 * W, d - 0.035 * H, 0.42 * W, 0.07 * H));
    // The sea goes on after the sun, its glow and the ellipse on the horizon, and covers their
    // lower halves.
    fillVertical(p, QRectF(0, d, W, H - d), {0x3c6283, 0x16304a, 0x0a1724});
    SceneRandom random(0x538454127b096493ULL);
    for (int i = 0; i < 16; ++i) {
        // Streaks of light under the sun get fainter and on the whole narrower towards the viewer;
        // g falls from 1 to 0.0625 and never reaches 0. With H = 500 they run from y = 303 to y =
        // 483.
        const double g = 1 - 0.0625 * i;
        const double w = W * (0.22 * g * random.next() + 0.04);
        const double x = 0.38 * W + 0.05 * W * (random.next() - 0.5) - w / 2;
        const double y = d + 3 + 0.024 * H * i;
        p.setBrush(rgb(0xffddb8, 0.75 * g));
        p.drawRoundedRect(QRectF(x, y, w, 1.6), 0.8, 0.8);
    }
}

void mist(QPainter &p, double W, double H, double t)
{
    // The band reaches from 0.06 H above the layer's base line to 0.04 H below it, growing from
    // clear to 22% white.
    const QRectF band(0, H * (t - 0.06), W, 0.1 * H);
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0, QColor(255, 255, 255, 0));
    gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.22f));
    p.fillRect(band, gradient);
}

void forest(QPainter &p, double W, double H)
{
    fillVertical(p, QRectF(0, 0, W, H), {0xe3ebe5, 0xb3c7bb, 0x7d998a});
    glow(p, 0xffffff, 0.7, QPointF(0.78 * W, 0.12 * H), 0.5 * W);
    struct Layer { unsigned colour; double base, height; int count; };
    static constexpr Layer layers[] = {
        {0x9db4a7, 0.56, 0.2, 14}, {0x6a8878, 0.67, 0.24, 11}, {0x3b5746, 0.79, 0.3, 9}, {0x14241a, 0.93, 0.36, 7}};
    QPainterPath path;
    for (std::uint64_t l = 0; l < 4; ++l) {
        const Layer &layer = layers[l];
        // A separate seed per layer gives each row of trees its own pattern; the unsigned
        // arithmetic wraps by definition.
        SceneRandom random(l * 11400714819323198485ULL - 2691343689449507777ULL);
        const double t = layer.base, n = layer.count;
        path.clear();
        path.moveTo(0, H);
        path.lineTo(0, t * H);
        for (int i = 0; i <= layer.count; ++i) {
            // Each tree is a triangle moved left by up to 0.3 of the spacing. Its peak stands 55%
            // to 100% of the layer's height above the base: for the first layer, 0.11 H to 0.2 H.
            const double x = W / n * (i - 0.3 * random.next());
            const double s = 0.55 * W / n;
            const double peak = t * H - H * layer.height * (0.45 * random.next() + 0.55);
            path.lineTo(x - s, t * H);
            path.lineTo(x, peak);
            path.lineTo(x + s, t * H);
        }
        path.lineTo(W, H);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(layer.colour));
        p.drawPath(path);
        // Mist is laid over a layer before the next one is drawn, so it lies behind the nearer
        // trees. The nearest layer gets none.
        if (l < 3)
            mist(p, W, H, t);
    }
}

// A soft band of light across the sky.
void milkyWay(QPainter &p, double W, double H)
{
    p.save();
    // The origin moves to the band's centre so that it turns about its own middle. Half its length
    // covers 0.8 W × cos 28° ≈ 0.71 W sideways, more than the 0.5 W to either edge, so its tips
    // fall outside the scene.
    p.translate(0.5 * W, 0.38 * H);
    p.rotate(-28);
    // The blur radius of the band is about two sigmas.
    SoftBlur::drawBlurred(p, QRectF(-0.8 * W, -0.08 * H, 1.6 * W, 0.16 * H), 0.04 * W, [W, H](QPainter &sp) {
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor::fromRgbF(1, 1, 1, 0.12f));
        sp.drawEllipse(QRectF(-0.8 * W, -0.08 * H, 1.6 * W, 0.16 * H));
    });
    p.restore();
}

void night(QPainter &p, double W, double H)
{
    fillVertical(p, QRectF(0, 0, W, H), {0x03050f, 0x0d1838, 0x2a3d69});
    milkyWay(p, W, H);
    SceneRandom random(0xcc623af8783354e7ULL);
    p.setPen(Qt::NoPen);
    // Four values per star, in this order: x, y, radius (0.4 to 1.5) and opacity (0.35 to 0.95).
    // Stars reach down to 0.72 H, and the ridges drawn later cover the low ones.
    for (int i = 0; i < 80; ++i) {
        const double x = W * random.next();
        const double y = 0.72 * H * random.next();
        const double r = 0.4 + 1.1 * random.next();
        const double opacity = 0.35 + 0.6 * random.next();
        p.setBrush(QColor::fromRgbF(1, 1, 1, float(opacity)));
        p.drawEllipse(QRectF(x, y, 2 * r, 2 * r));
    }
    const QPointF moon(0.74 * W, 0.2 * H);
    glow(p, 0xdde6ff, 0.5, moon, 0.22 * W);
    disc(p, 0xf4f2ea, moon, 0.055 * W);
    ridge(p, {0.74, 0.64, 0.7, 0.6, 0.68, 0.73}, {W, H}, rgb(0x121b36));
    ridge(p, {0.86, 0.82, 0.88, 0.8, 0.84, 0.87}, {W, H}, rgb(0x05070f));
}

void dunes(QPainter &p, double W, double H)
{
    fillVertical(p, QRectF(0, 0, W, H), {0x9cc3d9, 0xebd8c0, 0xf2be8e});
    const QPointF sun(0.28 * W, 0.3 * H);
    glow(p, 0xfff4e0, 0.8, sun, 0.35 * W);
    disc(p, 0xfff8ec, sun, 0.06 * W);
    // The gradient runs in scene coordinates, not along each dune. With W = H = 100 the point (0,
    // 60) lies about 17% of the way along, while (100, 60) is past the end and takes the plain
    // `to` colour.
    auto sand = [&](unsigned from, unsigned to) {
        QLinearGradient gradient(QPointF(0, 0), QPointF(W, 0.3 * H));
        gradient.setColorAt(0, rgb(from));
        gradient.setColorAt(1, rgb(to));
        return QBrush(gradient);
    };
    ridge(p, {0.6, 0.53, 0.6, 0.64}, {W, H}, sand(0xe6a770, 0xc37446));
    ridge(p, {0.74, 0.65, 0.68, 0.77}, {W, H}, sand(0xd58855, 0x9e522d));
    ridge(p, {0.9, 0.82, 0.79, 0.9}, {W, H}, sand(0xba6739, 0x6f331a));
}

void city(QPainter &p, double W, double H)
{
    fillVertical(p, QRectF(0, 0, W, H), {0x140c2a, 0x4a2463, 0xc4566a, 0xf39a6b});
    glow(p, 0xffc48c, 0.7, QPointF(0.5 * W, 0.74 * H), 0.55 * W);
    SceneRandom random(0x1715609f7c746c69ULL);
    // Side of a lit window and unit of the window grid. The floor of 1.5 keeps windows visible and
    // the grid steps above zero on a narrow scene: W = 100 would give 1.2.
    const double g = std::max(0.012 * W, 1.5);
    const QColor building = rgb(0x160c22);
    p.setPen(Qt::NoPen);
    // Buildings start a little off the left edge and stand side by side, each advancing x by at
    // least 0.07 W, so the loop ends.
    for (double x = -0.02 * W; x < W;) {
        const double w = W * (0.08 * random.next() + 0.07);
        const double h = H * (0.34 * random.next() + 0.2);
        const QRectF b(x, H - h, w - 1.5, h);
        p.fillRect(b, building);
        for (double y = b.top() + 2 * g; y < H - 2 * g; y += 2.6 * g) {
            for (double wx = b.left() + 1.5 * g; wx < b.right() - 2 * g; wx += 2.4 * g) {
                // A lit window takes a second random value for its opacity, an unlit one does not.
                // The grid therefore decides how many values are used up, and with them the shape
                // of the buildings that follow.
                if (random.next() < 0.28)
                    p.fillRect(QRectF(wx, y, g, g), rgb(0xffcf85, 0.4 * random.next() + 0.45));
            }
        }
        x += w;
    }
}

// The grain tile as drawn at `scale` device pixels per point, made once per scale. The tile
// is meant to show one noise pixel per device pixel of a dense screen; on a coarser one it is
// averaged down rather than sampled, or the grain reads as harsh static.
const QImage &grainAt(double scale, double &side)
{
    thread_local QImage scaled;   // painted items paint on the render thread
    thread_local int pixels = 0;
    const QImage &tile = PlaceholderScenes::grainTile();
    // The tile's width in device pixels: 43 at scale 1, 85 at scale 2, and the full 128 at scale
    // 3.
    const int wanted = std::max(1, int(std::lround(tile.width() / 3.0 * scale)));
    if (wanted != pixels) {
        scaled = wanted >= tile.width() ? tile : tile.scaled(wanted, wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixels = wanted;
    }
    // Dividing the rounded width by the scale makes one image pixel cover exactly one device
    // pixel: 85 / 2 = 42.5 points. The returned reference may point to the thread's cached copy,
    // which a later call with another scale replaces.
    side = wanted >= tile.width() ? tile.width() / 3.0 : wanted / scale;
    return wanted >= tile.width() ? tile : scaled;
}

void finish(QPainter &p, double W, double H)
{
    // The horizontal scale to device pixels. The absolute value allows for mirroring, and the
    // floor keeps grainAt from dividing by zero.
    const double scale = std::max(std::abs(p.deviceTransform().m11()), 1e-3);
    double side = 0;
    const QImage &tile = grainAt(scale, side);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.setOpacity(0.22);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (double y = 0; y < H; y += side)
        for (double x = 0; x < W; x += side)
            p.drawImage(QRectF(x, y, side, side), tile);
    // Ends overlay mode and the reduced opacity, so the vignette is blended normally.
    p.restore();

    const double from = 0.35 * std::min(W, H), to = 0.8 * std::max(W, H);
    QRadialGradient vignette(QPointF(0.5 * W, 0.45 * H), to);
    // The centre stays clear up to `from`. As min(W, H) cannot exceed max(W, H), the stop is at
    // most 0.35 / 0.8 = 0.4375; a 400 × 300 scene gives 105 / 320 ≈ 0.33.
    vignette.setColorAt(from / to, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.32f));
    p.fillRect(QRectF(0, 0, W, H), vignette);
}

} // namespace

// C++ remainders keep the sign of the dividend, hence the added count: -1 becomes -1 + 6 = 5
// (City), and 7 becomes 1 (Coast). The cast relies on the enumerators running from 0 to count - 1.
PlaceholderScene PlaceholderScenes::forIndex(int index)
{
    const int wrapped = ((index % count) + count) % count;
    return static_cast<PlaceholderScene>(wrapped);
}

QPainterPath PlaceholderScenes::ridgePath(std::span<const double> heights, QSizeF size)
{
    QPainterPath path;
    const std::size_t n = heights.size();
    // A line needs two points; with one, point() would divide by zero.
    if (n < 2)
        return path;
    const double W = size.width(), H = size.height();
    auto point = [&](std::size_t i) { return QPointF(W * double(i) / double(n - 1), heights[i] * H); };
    path.moveTo(0, H);
    path.lineTo(point(0));
    QPointF mid;
    // Inner heights are control points and the curve joins at the midpoints between them, which
    // leaves no corners. It bends towards an inner height without touching it: 0.6, 0.53, 0.6 has
    // midpoints at 0.565 and tops out at 0.5475. Only the two end heights are reached.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        mid = (point(k) + point(k + 1)) / 2;
        path.quadTo(point(k), mid);
    }
    path.quadTo(mid, point(n - 1));
    path.lineTo(W, H);
    path.closeSubpath();
    return path;
}

const QImage &PlaceholderScenes::grainTile()
{
    static const QImage tile = [] {
        QImage image(128, 128, QImage::Format_Grayscale8);
        SceneRandom random(0xf519f86ee2385b72ULL);
        for (int y = 0; y < 128; ++y) {
            uchar *row = image.scanLine(y);
            for (int x = 0; x < 128; ++x)
                row[x] = uchar(random.next() * 255);
        }
        return image;
    }();
    return tile;
}

void PlaceholderScenes::paint(QPainter &painter, PlaceholderScene scene, QSizeF size)
{
    const double W = size.width(), H = size.height();
    // Written as a negation so that a NaN size is turned away as well.
    if (!(W > 0 && H > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Intersecting keeps a clip the caller has set. It also trims what overruns the scene, such as
    // the last grain tiles.
    painter.setClipRect(QRectF(0, 0, W, H), Qt::IntersectClip);
    switch (scene) {
    case PlaceholderScene::Dusk: dusk(painter, W, H); break;
    case PlaceholderScene::Coast: coast(painter, W, H); break;
    case PlaceholderScene::Forest: forest(painter, W, H); break;
    case PlaceholderScene::Night: night(painter, W, H); break;
    case PlaceholderScene::Dunes: dunes(painter, W, H); break;
    case PlaceholderScene::City: city(painter, W, H); break;
    }
    finish(painter, W, H);
    painter.restore();
}
