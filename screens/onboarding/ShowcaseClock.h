#pragma once
// The time an illustration is drawn at. It ticks with the window's frames from the moment it
// comes on screen or becomes active, and stops ticking (no work at all) while it is inactive,
// hidden, in a minimised or hidden window, or when motion is reduced; then it shows the frame
// at `restingTime`. Screenshots fix every clock at one time.

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QAbstractAnimation;

class ShowcaseClock : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY isActiveChanged)
    Q_PROPERTY(double restingTime READ restingTime WRITE setRestingTime NOTIFY restingTimeChanged)
    Q_PROPERTY(double time READ time NOTIFY timeChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit ShowcaseClock(QQuickItem *parent = nullptr);
    ~ShowcaseClock() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] double restingTime() const { return m_restingTime; }
    void setRestingTime(double seconds);
    [[nodiscard]] double time() const { return m_time; }
    [[nodiscard]] bool running() const { return m_running; }

    // Every clock shows this time and never ticks (screenshots); none lets them run again.
    static void setFixedTime(std::optional<double> seconds);
    [[nodiscard]] static std::optional<double> fixedTime();

Q_SIGNALS:
    void isActiveChanged();
    void restingTimeChanged();
    void timeChanged();
    void runningChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    friend class ShowcaseClockAnimation;
    void tick();
    void reconsider();
    void watchWindow(QQuickWindow *window);
    void setTime(double time);

    bool m_active = true;
    double m_restingTime = 0;
    double m_time = 0;
    bool m_running = false;
    QElapsedTimer m_start;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_visibilityConnection;
    std::unique_ptr<QAbstractAnimation> m_animation;
};
