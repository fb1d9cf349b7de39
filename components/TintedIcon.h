#pragma once
// An image asset of the application (an SVG under components/images) or a theme symbol,
// fitted into the item and, when `color` is set, drawn as a template in that colour.

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class TintedIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    // Blurs the drawing by about this many points (0: sharp). The drawing is fitted inside
    // `blurRoom` points of margin, where the blur can spread without being cut off.
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(qreal blurRoom READ blurRoom WRITE setBlurRoom NOTIFY blurChanged)

public:
    explicit TintedIcon(QQuickItem *parent = nullptr);

    [[nodiscard]] QString asset() const { return m_asset; }
    void setAsset(const QString &asset);
    [[nodiscard]] QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Clips the fitted drawing to a rounded rectangle of this radius (0: no clip).
    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    [[nodiscard]] qreal blurRoom() const { return m_blurRoom; }
    void setBlurRoom(qreal room);
    // Whether there is something to draw (the asset exists, the symbol maps to a theme icon or
    // a drawing).
    [[nodiscard]] bool valid() const;

    [[nodiscard]] static QString assetPath(const QString &asset);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void assetChanged();
    void symbolChanged();
    void colorChanged();
    void cornerRadiusChanged();
    void blurChanged();
    void validChanged();

private:
    void reload();
    void drawImage(QPainter *painter, const QRectF &target, const QImage &image) const;

    QString m_asset;
    QString m_symbol;
    QColor m_color;
    qreal m_cornerRadius = 0;
    qreal m_blur = 0;
    qreal m_blurRoom = 0;
    std::unique_ptr<QSvgRenderer> m_svg;
    QString m_themeName;
    QPainterPath m_drawing;
};
