/*
 * Turns elapsed time into an observable value that drives an illustration. Changes to activity,
 * visibility, window, motion setting or fixed time end in reconsider(), which alone starts and
 * stops the animation. While that runs, each frame calls tick(), which reads the elapsed timer and
 * passes the seconds to setTime(). A list of all clocks lets one static call reach each of them.
 */
#include "screens/onboarding/ShowcaseClock.h"

#include "platform/services/ReduceMotion.h"

#include <QAbstractAnimation>
#include <QQuickWindow>

namespace {
std::optional<double> &fixedTimeValue()
{
    static std::optional<double> value;
    return value;
}
QList<QPointer<ShowcaseClock>> &allClocks()
{
    static QList<QPointer<ShowcaseClock>> clocks;
    return clocks;
}
} // namespace

// Ticks once per animation frame of the window (the same driver as every Qt Quick
// animation, so it follows the display's refresh) and costs nothing while stopped.
class ShowcaseClockAnimation : public QAbstractAnimation
{
public:
    explicit ShowcaseClockAnimation(ShowcaseClock *clock) : m_clock(clock) {}
    // A negative duration means no set end: it runs until stopped.
    int duration() const override { return -1; }

protected:
    // The animation's own time is ignored; tick() reads m_start, so restarting the loop needs only
    // that timer.
    void updateCurrentTime(int) override { m_clock->tick(); }

private:
    ShowcaseClock *m_clock;
};

ShowcaseClock::ShowcaseClock(QQuickItem *parent)
    : QQuickItem(parent)
    , m_animation(std::make_unique<ShowcaseClockAnimation>(this))
{
    // Started before anything can tick, since tick() reads this timer.
    m_start.start();
    allClocks().append(this);
    connect(ReduceMotion::shared(), &ReduceMotion::enabledChanged, this, &ShowcaseClock::reconsider);
    connect(this, &QQuickItem::visibleChanged, this, &ShowcaseClock::reconsider);
    reconsider();
}

ShowcaseClock::~ShowcaseClock()
{
    m_animation->stop();
    allClocks().removeAll(this);
}

void ShowcaseClock::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Becoming active starts the loop from the beginning; becoming inactive only pauses it.
    if (active)
        m_start.restart();
    reconsider();
    Q_EMIT isActiveChanged();
}

void ShowcaseClock::setRestingTime(double seconds)
{
    if (m_restingTime == seconds)
        return;
    m_restingTime = seconds;
    // The new value shows at once only under reduced motion without a fixed time. A clock stopped
    // for another reason keeps its last time.
    reconsider();
    Q_EMIT restingTimeChanged();
}

void ShowcaseClock::setFixedTime(std::optional<double> seconds)
{
    // Stored first because reconsider() reads it for every clock.
    fixedTimeValue() = seconds;
    for (const auto &clock : allClocks())
        if (clock)
            clock->reconsider();
}

std::optional<double> ShowcaseClock::fixedTime()
{
    return fixedTimeValue();
}

void ShowcaseClock::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // Follows the new window first, as reconsider() looks at m_window.
        watchWindow(value.window);
        // Coming on screen starts the loop from the beginning.
        if (value.window)
            m_start.restart();
        reconsider();
    }
}

void ShowcaseClock::watchWindow(QQuickWindow *window)
{
    disconnect(m_visibilityConnection);
    m_window = window;
    if (window)
        m_visibilityConnection = connect(window, &QWindow::visibilityChanged, this, &ShowcaseClock::reconsider);
}

void ShowcaseClock::reconsider()
{
    const auto fixed = fixedTimeValue();
    const bool reduce = ReduceMotion::shared()->enabled();
    const bool windowShown = m_window && m_window->visibility() != QWindow::Hidden
        && m_window->visibility() != QWindow::Minimized;
    // A fixed time wins over reduced motion. Stopping does not halt m_start: a clock hidden at 2 s
    // for 10 s resumes at about 12 s, unless setActive or a new window has restarted it.
    const bool run = !fixed && !reduce && m_active && windowShown && isVisible();
    if (fixed)
        setTime(*fixed);
    else if (reduce)
        setTime(m_restingTime);

    if (run != m_running) {
        m_running = run;
        if (run) {
            m_animation->start();
            // Brings the time up to date before runningChanged goes out.
            tick();
        } else {
            m_animation->stop();
        }
        Q_EMIT runningChanged();
    }
}

void ShowcaseClock::tick()
{
    setTime(std::max(0.0, m_start.nsecsElapsed() / 1e9));
}

void ShowcaseClock::setTime(double time)
{
    if (m_time == time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
}

#include "moc_ShowcaseClock.cpp"
