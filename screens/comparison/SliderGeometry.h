#pragma once
// Where the slider comparison draws: the picture fitted into the area and zoomed, its visible
// left and right edges, the divider kept inside them, the shown height, which labels have
// room, and what a drag does.

#include "screens/comparison/PhotoZoomState.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class SliderGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY changed)
    // The original picture's size in pixels; empty when there is none yet.
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize NOTIFY changed)
    Q_PROPERTY(PhotoZoomState *zoom READ zoom WRITE setZoom NOTIFY changed)
    // The divider's place as a fraction of the area's width, 0…1.
    Q_PROPERTY(double split READ split WRITE setSplit NOTIFY splitChanged)
    Q_PROPERTY(QSizeF fittedSize READ fittedSize NOTIFY changed)
    Q_PROPERTY(double leftEdge READ leftEdge NOTIFY changed)
    Q_PROPERTY(double rightEdge READ rightEdge NOTIFY changed)
    Q_PROPERTY(double dividerX READ dividerX NOTIFY changed)
    Q_PROPERTY(double shownHeight READ shownHeight NOTIFY changed)
    Q_PROPERTY(bool showsOriginalLabel READ showsOriginalLabel NOTIFY changed)
    Q_PROPERTY(bool showsCompressedLabel READ showsCompressedLabel NOTIFY changed)

public:
    explicit SliderGeometry(QObject *parent = nullptr);

    // Within this distance of the divider a drag on a zoomed picture moves the divider.
    static constexpr double dividerGrip = 36;

    [[nodiscard]] QSizeF areaSize() const { return m_area; }
    void setAreaSize(QSizeF size);
    [[nodiscard]] QSizeF imageSize() const { return m_image; }
    void setImageSize(QSizeF size);
    [[nodiscard]] PhotoZoomState *zoom() const { return m_zoom; }
    void setZoom(PhotoZoomState *zoom);
    [[nodiscard]] double split() const { return m_split; }
    void setSplit(double split);

    [[nodiscard]] QSizeF fittedSize() const;
    [[nodiscard]] double leftEdge() const;
    [[nodiscard]] double rightEdge() const;
    [[nodiscard]] double dividerX() const;
    [[nodiscard]] double shownHeight() const;
    [[nodiscard]] bool showsOriginalLabel() const { return dividerX() - leftEdge() > 110; }
    [[nodiscard]] bool showsCompressedLabel() const { return rightEdge() - dividerX() > 130; }

    // Whether a drag starting at x moves the divider (true) or pans the picture (false).
    Q_INVOKABLE [[nodiscard]] bool dragMovesDivider(double startX) const;
    // Moves the divider under x.
    Q_INVOKABLE void moveDivider(double x);
    // The accessibility adjustments: a tenth of the width, within 0…1.
    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();

Q_SIGNALS:
    void changed();
    void splitChanged();

private:
    [[nodiscard]] double scale() const { return m_zoom ? m_zoom->scale() : 1.0; }
    [[nodiscard]] QPointF offset() const;

    QSizeF m_area;
    QSizeF m_image;
    QPointer<PhotoZoomState> m_zoom;
    double m_split = 0.5;
};
