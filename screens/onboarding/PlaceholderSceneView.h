#pragma once
// One drawn landscape, drawn again only when its size or scene changes (a new corner radius
// clips the same drawing); the illustrations move and scale it without repainting.

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class PlaceholderSceneView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // A placeholder photo index; it wraps around the six scenes.
    Q_PROPERTY(int scene READ scene WRITE setScene NOTIFY sceneChanged)

    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit PlaceholderSceneView(QQuickItem *parent = nullptr);

    // Clipped to a rounded rectangle of this radius (0: square corners).
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    [[nodiscard]] int scene() const { return m_scene; }
    void setScene(int scene);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void cornerRadiusChanged();
    void sceneChanged();

private:
    double m_cornerRadius = 0;
    int m_scene = 0;
    QImage m_drawn;   // the landscape at the item's size, for m_drawnScene
    int m_drawnScene = -1;
};
