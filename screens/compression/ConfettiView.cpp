/*
 * Draws the confetti as a pure function of time. Once per window frame, frame() samples the clock
 * and requests a repaint, and updatePaintNode() then asks piece() where each paper piece is at
 * that moment. The repaint request is also what brings the next frame, so the animation sustains
 * itself while the item is visible and no fixed time is set. Hardware rendering fills one vertex
 * buffer, while the software renderer moves a tree of rectangles; both use the same piece()
 * results.
 */
#include "screens/compression/ConfettiView.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGRectangleNode>
#include <QSGRendererInterface>
#include <QSGTransformNode>
#include <QtMath>
#include <QSGVertexColorMaterial>
#include <cmath>

ConfettiView::ConfettiView(QQuickItem *parent)
    : QQuickItem(parent)
    , m_colors(defaultColors())
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    m_clock.start();
}

QList<QColor> ConfettiView::defaultColors()
{
    return {QColor::fromRgbF(0.95f, 0.4f, 0.27f), QColor::fromRgbF(1.0f, 0.78f, 0.36f),
            QColor::fromRgbF(0.48f, 0.78f, 0.64f), QColor::fromRgbF(0.3f, 0.76f, 0.85f),
            QColor::fromRgbF(0.58f, 0.39f, 0.55f)};
}

double ConfettiView::elapsed() const
{
    // The time sampled in frame() is returned rather than the live clock, so all pieces of a frame
    // share one moment.
    return m_fixedTime >= 0 ? m_fixedTime : m_frameTime;
}

void ConfettiView::setFixedTime(double seconds)
{
    if (m_fixedTime == seconds)
        return;
    m_fixedTime = seconds;
    Q_EMIT fixedTimeChanged();
    // elapsed() switches source along with the fixed time, so its bindings must be told too.
    Q_EMIT elapsedChanged();
    // Going back to a negative time also needs this repaint: it starts the chain of frames again.
    update();
}

void ConfettiView::setColors(const QList<QColor> &colors)
{
    if (colors.isEmpty() || colors == m_colors)
        return;
    m_colors = colors;
    Q_EMIT colorsChanged();
    update();
}

std::optional<ConfettiView::Piece> ConfettiView::piece(int i, double t, QSizeF size, int colorCount)
{
    // Pieces start 1/15 s apart, so the last of the 150 appears after about 9.9 s.
    const double start = i / 15.0;
    if (t < start)
        return std::nullopt;
    // Each piece repeats its fall every 14 s, counted from its own start.
    const double e = std::fmod(t - start, 14.0);
    // Falls at 135 to 215 units per second from 20 above the top edge. Piece 10 at t = 2 has e ≈
    // 1.33 and speed 145, so y ≈ 173.
    const double y = e * (135 + 10 * (i % 9)) - 20;
    // The margin of 30 lets a turned piece leave the area fully before it is dropped. At height
    // 800 the slowest pieces go after about 6.3 s and stay hidden until their next cycle.
    if (y >= size.height() + 30)
        return std::nullopt;
    Piece p;
    // The multiplication scatters neighbouring indices across the width, the same way on every
    // run: piece 10 gets 730/997, about 0.73 of it. The sine then sways it by up to 70 either way.
    p.x = size.width() * double((i * 73) % 997) / 997.0 + std::sin(e + i) * 70;
    p.y = y;
    // Spin runs from −3 to 3 radians per second; pieces with i % 7 == 3 do not turn.
    p.angle = e * double((i % 7) - 3);
    p.width = std::abs(std::cos(2 * e + i)) * 8;
    // The lower bound of 1 avoids a modulo by zero when the caller has no colours.
    p.colorIndex = i % std::max(colorCount, 1);
    return p;
}

void ConfettiView::corners(const Piece &piece, QPointF out[4])
{
    // The rectangle (−4, −6, width, 12) in the piece's own frame, turned and moved into place.
    const double c = std::cos(piece.angle);
    const double s = std::sin(piece.angle);
    const double xs[4] = {-4, -4 + piece.width, -4 + piece.width, -4};
    const double ys[4] = {-6, -6, 6, 6};
    for (int k = 0; k < 4; ++k)
        out[k] = QPointF(piece.x + xs[k] * c - ys[k] * s, piece.y + xs[k] * s + ys[k] * c);
}

void ConfettiView::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        // The old window is disconnected first, so that after a move only the new one drives
        // frame(). The new window is null when the item leaves its scene.
        if (m_window)
            disconnect(m_window, nullptr, this, nullptr);
        m_window = value.window;
        // Every frame the window animates, the pieces move on: the view never pauses.
        if (m_window)
            connect(m_window, &QQuickWindow::afterAnimating, this, &ConfettiView::frame);
        update();
    }
    QQuickItem::itemChange(change, value);
}

void ConfettiView::frame()
{
    if (m_fixedTime >= 0 || !isVisible())
        return;
    // The clock runs on while the item is hidden, so the pieces reappear where they would have
    // been by then.
    m_frameTime = double(m_clock.nsecsElapsed()) / 1e9;
    Q_EMIT elapsedChanged();
    update();
}

QSGNode *ConfettiView::updateSoftwareNode(QSGNode *root)
{
    // The tree is built once and then reused: a transform node per piece, each holding one
    // rectangle. The loop below relies on exactly this shape for its casts.
    if (!root) {
        root = new QSGNode;
        for (int i = 0; i < pieceCount; ++i) {
            auto *turn = new QSGTransformNode;
            turn->appendChildNode(window()->createRectangleNode());
            root->appendChildNode(turn);
        }
    }
    const double t = elapsed();
    const QSizeF area = size();
    QSGNode *child = root->firstChild();
    for (int i = 0; i < pieceCount && child; ++i, child = child->nextSibling()) {
        auto *turn = static_cast<QSGTransformNode *>(child);
        auto *rect = static_cast<QSGRectangleNode *>(turn->firstChild());
        const auto p = piece(i, t, area, int(m_colors.size()));
        QMatrix4x4 matrix;
        if (p) {
            // Translating before rotating turns the rectangle around the piece's own position,
            // which matches what corners() computes for the other renderer.
            matrix.translate(float(p->x), float(p->y));
            matrix.rotate(float(qRadiansToDegrees(p->angle)), 0, 0, 1);
            rect->setRect(QRectF(-4, -6, p->width, 12));
            rect->setColor(m_colors.at(p->colorIndex));
        } else {
            // An empty rectangle hides the piece while its node stays in the tree for later
            // frames.
            rect->setRect(QRectF());
        }
        turn->setMatrix(matrix);
        turn->markDirty(QSGNode::DirtyMatrix);
    }
    return root;
}

QSGNode *ConfettiView::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return updateSoftwareNode(oldNode);
    constexpr int verticesPerPiece = 6;
    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), pieceCount * verticesPerPiece);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        geometry->setVertexDataPattern(QSGGeometry::StreamPattern);
        node->setGeometry(geometry);
        // With this flag and OwnsMaterial the node deletes both objects when it is destroyed.
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }

    // The colours as premultiplied bytes, once per frame.
    struct Rgba { uchar r, g, b, a; };
    // The vertex colour material blends premultiplied colours: pure red at alpha 128 is stored as
    // (128, 0, 0, 128).
    QVarLengthArray<Rgba, 8> palette;
    for (const QColor &color : std::as_const(m_colors)) {
        const QRgb rgb = color.rgba();
        const int a = qAlpha(rgb);
        palette.append({uchar(qRed(rgb) * a / 255), uchar(qGreen(rgb) * a / 255), uchar(qBlue(rgb) * a / 255), uchar(a)});
    }

    QSGGeometry *geometry = node->geometry();
    auto *vertex = geometry->vertexDataAsColoredPoint2D();
    const double t = elapsed();
    const QSizeF area = size();
    // Visible pieces are packed at the front of the buffer, which has room for all 150 × 6 = 900
    // vertices.
    int used = 0;
    for (int i = 0; i < pieceCount; ++i) {
        const auto p = piece(i, t, area, int(palette.size()));
        if (!p)
            continue;
        QPointF c[4];
        corners(*p, c);
        const Rgba &col = palette[p->colorIndex];
        // Two triangles sharing the diagonal from corner 0 to corner 2 make up the rectangle.
        const int order[verticesPerPiece] = {0, 1, 2, 0, 2, 3};
        for (int k : order)
            vertex[used++].set(float(c[k].x()), float(c[k].y()), col.r, col.g, col.b, col.a);
    }
    // Pieces off screen leave their vertices unused rather than reallocating the geometry.
    for (int k = used; k < pieceCount * verticesPerPiece; ++k)
        vertex[k].set(0, 0, 0, 0, 0, 0);
    // Without this mark the renderer would go on showing the previous vertices.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

#include "moc_ConfettiView.cpp"
