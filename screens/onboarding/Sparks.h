#pragma once
// A burst of dots flying out on a sunflower spiral, shrinking and fading as `progress` goes
// from 0 to 1. Nothing is drawn at 0, at 1 or outside.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class Sparks : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY inkChanged)

public:
    explicit Sparks(QQuickItem *parent = nullptr);

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    [[nodiscard]] QColor ink() const { return m_ink; }
    void setInk(const QColor &ink);

    static void paintSparks(QPainter &painter, QSizeF size, double progress, const QColor &ink, const QColor &accent);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void progressChanged();
    void accentChanged();
    void inkChanged();

private:
    double m_progress = 0;
    QColor m_accent;
    QColor m_ink = Qt::black;
};
