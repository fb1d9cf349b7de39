#pragma once
// One PhotoZoom held by a screen for QML: every picture of the screen binds to the same
// object, and every change goes through the PhotoZoom operations, so they zoom and pan
// together. Double tap and reset spring to their target; pinch, pan, wheel and keys follow
// the fingers at once.

#include "screens/comparison/PhotoZoom.h"

#include <QObject>
#include <QVariant>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class PhotoZoomState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY changed)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY changed)
    Q_PROPERTY(bool zoomedIn READ zoomedIn NOTIFY zoomedInChanged)

public:
    explicit PhotoZoomState(QObject *parent = nullptr);

    [[nodiscard]] const PhotoZoom &value() const { return m_zoom; }
    [[nodiscard]] double scale() const { return m_zoom.scale; }
    [[nodiscard]] double offsetX() const { return m_zoom.offset.x(); }
    [[nodiscard]] double offsetY() const { return m_zoom.offset.y(); }
    [[nodiscard]] bool zoomedIn() const { return m_zoom.isZoomedIn(); }

    // The fitted size of an image (`imageSize` a size in pixels, or undefined) in `view`.
    Q_INVOKABLE [[nodiscard]] QSizeF contentSize(const QVariant &imageSize, QSizeF view) const;

    Q_INVOKABLE void zoomTo(double scale, QSizeF content, QSizeF container);
    Q_INVOKABLE void zoomAround(double scale, QPointF anchor, QSizeF content, QSizeF container);
    Q_INVOKABLE void panTo(QPointF offset, QSizeF content, QSizeF container);
    // `at`: a point in view coordinates, or undefined. Springs to the result.
    Q_INVOKABLE void toggle(const QVariant &at, QSizeF content, QSizeF container);
    // Back to fitted, springing.
    Q_INVOKABLE void reset();

    // The spring of double tap and reset: response 0.35 s, damping fraction 0.85, as a share
    // of the way done after `progress` of its settling time.
    [[nodiscard]] static double springProgress(double progress);
    static constexpr int springMilliseconds = 500;

Q_SIGNALS:
    void changed();
    void zoomedInChanged();

private:
    void set(const PhotoZoom &zoom);
    void springTo(const PhotoZoom &target);

    PhotoZoom m_zoom;
    PhotoZoom m_springFrom;
    PhotoZoom m_springTarget;
    QVariantAnimation m_spring;
};
