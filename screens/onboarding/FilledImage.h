#pragma once
// An in-memory image scaled to fill the item and cropped to it (aspect fill), centred. The
// onboarding's demo photos never touch the disk, so they are handed over as images.

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class FilledImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageChanged)

    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit FilledImage(QQuickItem *parent = nullptr);

    // Clipped to a rounded rectangle of this radius (0: square corners).
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    [[nodiscard]] QImage image() const { return m_image; }
    void setImage(const QImage &image);
    [[nodiscard]] QSize imageSize() const { return m_image.size(); }

    // The part of an image of `source` size that fills `target` when scaled, centred.
    [[nodiscard]] static QRectF sourceRect(QSizeF source, QSizeF target);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void cornerRadiusChanged();
    void imageChanged();

private:
    double m_cornerRadius = 0;
    QImage m_image;
};
