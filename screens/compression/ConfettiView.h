#pragma once
// Falling, spinning, fluttering paper pieces over the whole screen. No piece has state: each
// frame places all 150 pieces from the time elapsed since the item was made, so a dropped frame
// does not disturb the motion. Drawn as one scene-graph geometry of coloured triangles; takes no
// pointer events and is hidden from accessibility.

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ConfettiView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Seconds since the item was made (or the fixed time, when one is set).
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    // A still picture at this time (screenshots, tests); negative follows the clock.
    Q_PROPERTY(double fixedTime READ fixedTime WRITE setFixedTime NOTIFY fixedTimeChanged)
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors NOTIFY colorsChanged)

public:
    static constexpr int pieceCount = 150;

    struct Piece {
        double x = 0;
        double y = 0;
        double angle = 0;     // radians
        double width = 0;     // fluttering between 0 and 8; the height is always 12
        int colorIndex = 0;
    };

    explicit ConfettiView(QQuickItem *parent = nullptr);

    [[nodiscard]] double elapsed() const;
    [[nodiscard]] double fixedTime() const { return m_fixedTime; }
    void setFixedTime(double seconds);
    [[nodiscard]] QList<QColor> colors() const { return m_colors; }
    // An empty list keeps the colours as they are: there is always one to paint with.
    void setColors(const QList<QColor> &colors);
    [[nodiscard]] static QList<QColor> defaultColors();

    // Piece i at time t over an area of `size`; none before it starts or once below the area.
    [[nodiscard]] static std::optional<Piece> piece(int i, double t, QSizeF size, int colorCount);
    // The four corners of a piece's rectangle on screen, in drawing order.
    static void corners(const Piece &piece, QPointF out[4]);

Q_SIGNALS:
    void elapsedChanged();
    void fixedTimeChanged();
    void colorsChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // The software renderer draws no custom geometry: there each piece is a turned rectangle.
    QSGNode *updateSoftwareNode(QSGNode *node);
    void frame();

    QElapsedTimer m_clock;
    double m_fixedTime = -1;
    double m_frameTime = 0;
    QList<QColor> m_colors;
    QPointer<QQuickWindow> m_window;
};
