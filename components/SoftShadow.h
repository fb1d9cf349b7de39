#pragma once
// The blurred shadow of a rounded rectangle, or of a line of text when `text` is set, painted
// once per size (a rounded rectangle's is blurred once and stretched to each size). Put it
// behind the item it belongs to, grown by `margin` on every side (anchors.margins: -margin);
// it then moves and scales with that item without repainting.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <cmath>

class SoftShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)            // blur radius
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(double offsetY READ offsetY WRITE setOffsetY NOTIFY changed)
    Q_PROPERTY(double margin READ margin NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] double radius() const { return m_radius; }
    void setRadius(double radius);
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    [[nodiscard]] double offsetY() const { return m_offsetY; }
    void setOffsetY(double offset);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);

    [[nodiscard]] double margin() const { return 2 * m_radius + std::abs(m_offsetY); }
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    // The whole shadow at `whole`, blurred in one piece.
    void paintWhole(QPainter &painter, QSizeF whole) const;

    QImage m_stretched;   // a rounded rectangle's shadow at the least size that holds its corners
    QColor m_color = QColor(0, 0, 0, 100);
    double m_radius = 10;
    double m_cornerRadius = 0;
    double m_offsetY = 0;
    QString m_text;
    QFont m_font;
};
