#pragma once
// The zoom of the pictures of one screen: a scale from 1 (fitted) to 6 and the pan of the
// scaled content from the centre. A plain value, so every picture bound to the same one zooms
// and pans with the others.

#include <QPointF>
#include <QSizeF>
#include <optional>

struct PhotoZoom
{
    static constexpr double minScale = 1.0;
    static constexpr double maxScale = 6.0;
    static constexpr double toggledScale = 3.0;
    // A pinch back to 1 leaves a little rounding behind; up to here still counts as fitted.
    static constexpr double zoomedInThreshold = 1.01;

    double scale = 1.0;
    QPointF offset;   // points

    [[nodiscard]] bool isZoomedIn() const { return scale > zoomedInThreshold; }

    // Scale clamped to 1…6; the point at the centre stays at the centre.
    void zoom(double to, QSizeF content, QSizeF container);
    // The same, keeping the content under `anchor` (view coordinates) in place: the desktop's
    // wheel and touchpad zoom around the pointer.
    void zoom(double to, QPointF anchor, QSizeF content, QSizeF container);
    // Zoomed in: back to fitted. Fitted: scale 3, keeping the tapped point under the finger.
    void toggle(std::optional<QPointF> at, QSizeF content, QSizeF container);
    // Moves to `to`, clamped so no edge of the content comes inside the view.
    void pan(QPointF to, QSizeF content, QSizeF container);

    // How far the content at `scale` may move from the centre, per axis.
    [[nodiscard]] static QSizeF panLimit(double scale, QSizeF content, QSizeF container);
    // The size an image of `imageSize` pixels takes fitted into `view`; the whole view when
    // the image size is unknown or empty.
    [[nodiscard]] static QSizeF contentSize(std::optional<QSizeF> imageSize, QSizeF view);

    friend bool operator==(const PhotoZoom &, const PhotoZoom &) = default;
};
