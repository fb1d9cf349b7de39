#pragma once
// A capsule filled from the leading end of a wider capsule, as a progress fill: its own
// rounded end on the trailing side, and where it is narrower than it is high, cut by the
// outer capsule's leading curve.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class CapsuleFill : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fillWidth READ fillWidth WRITE setFillWidth NOTIFY fillWidthChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit CapsuleFill(QQuickItem *parent = nullptr);

    [[nodiscard]] double fillWidth() const { return m_fillWidth; }
    void setFillWidth(double width);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The filled part of an outer capsule of `size`, `fillWidth` wide from its left end.
    [[nodiscard]] static QPainterPath path(QSizeF size, double fillWidth);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void fillWidthChanged();
    void colorChanged();

private:
    double m_fillWidth = 0;
    QColor m_color = Qt::black;
};
