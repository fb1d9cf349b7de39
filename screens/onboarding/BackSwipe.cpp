/*
 * Tracks one drag at a time as a small state machine. change() takes it from Idle to Tracking or
 * Rejected, end() takes a tracked drag to Settling, and finishSettle() brings it back to Idle.
 * While settling, the caller drives the distance itself and must call finishSettle(), or no new
 * swipe can begin. Items opt out of starting a swipe through an attached object, found through a
 * global registry.
 */
#include "screens/onboarding/BackSwipe.h"

#include <QQuickItem>
#include <algorithm>
#include <cmath>

BackSwipe::BackSwipe(QObject *parent)
    : QObject(parent)
{
}

void BackSwipe::setDistance(double distance)
{
    distance = std::max(distance, 0.0);
    if (m_distance == distance)
        return;
    m_distance = distance;
    Q_EMIT distanceChanged();
    Q_EMIT fractionChanged();
}

void BackSwipe::setPageWidth(double width)
{
    // fraction() divides by the width, so it must never reach zero.
    width = std::max(width, 1.0);
    if (m_pageWidth == width)
        return;
    m_pageWidth = width;
    Q_EMIT pageWidthChanged();
    Q_EMIT fractionChanged();
    Q_EMIT phaseChanged();   // the settle target follows the width
}

void BackSwipe::setRightToLeft(bool rtl)
{
    if (m_rightToLeft == rtl)
        return;
    m_rightToLeft = rtl;
    Q_EMIT rightToLeftChanged();
}

void BackSwipe::setStep(int step)
{
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
    updateActive();
}

double BackSwipe::fraction() const
{
    return std::clamp(m_distance / m_pageWidth, 0.0, 1.0);
}

void BackSwipe::updateActive()
{
    // Depends on both the phase and the shown page, so setPhase() and setStep() each have to call
    // this.
    const bool active = (m_phase == Tracking || m_phase == Settling) && m_from == m_step;
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

bool BackSwipe::begins(double tx, double ty, QPointF start, bool hasPrevious, const QList<QRectF> &exclusions)
{
    // Written as negated comparisons so that NaN is refused too. The ratio is strict: 30 across
    // and 20 down is rejected, 31 across and 20 down passes.
    if (!hasPrevious || !(tx > 0) || !(tx > 1.5 * std::abs(ty)))
        return false;
    for (const QRectF &rect : exclusions)
        if (rect.contains(start))
            return false;
    return true;
}

BackSwipe::Settle BackSwipe::settle(double d, double e, double pageWidth)
{
    // A strong flick commits however short the drag was. Otherwise the drag must pass half the
    // width without being flicked back: at width 400, d = 220 with e = -30 commits, while e = -100
    // springs back.
    if (e > 150)
        return {true, 0.25};
    const bool commit = d > 0.5 * pageWidth && e > -80;
    return {commit, commit ? 0.25 : 0.3};
}

void BackSwipe::change(double translationX, double translationY, QPointF start, int step, int previousStep,
                       QObject *scope)
{
    // The regions only matter for the first movement of a drag.
    change(translationX, translationY, start, step, previousStep, m_phase == Idle ? exclusionsIn(scope) : QList<QRectF>());
}

void BackSwipe::change(double translationX, double translationY, QPointF start, int step, int previousStep,
                       const QList<QRectF> &exclusions)
{
    const double tx = towardsBack(translationX);
    // Rejected is kept until end(), so a drag that starts vertically cannot turn into a swipe
    // later on.
    if (m_phase == Idle) {
        if (begins(tx, translationY, start, previousStep >= 0, exclusions))
            setPhase(Tracking, step, previousStep);
        else
            setPhase(Rejected);
    }
    // Also runs for the movement that began the swipe, so the page follows at once. If the page
    // changed meanwhile, the distance is left alone.
    if (m_phase == Tracking && m_from == step)
        setDistance(std::max(tx, 0.0));
}

double BackSwipe::end(double translationX, double predictedEndTranslationX, int step)
{
    if (m_phase == Tracking && m_from == step) {
        const double d = std::max(towardsBack(translationX), 0.0);
        const double e = towardsBack(predictedEndTranslationX - translationX);
        const Settle s = settle(d, e, m_pageWidth);
        // Set before the phase, because commits and settleTarget are announced by phaseChanged.
        m_commits = s.commit;
        setPhase(Settling, m_from, m_to);
        return s.duration;
    }
    // A rejected or stale drag ends; a settle in progress is left to finish.
    if (m_phase != Settling)
        setPhase(Idle);
    return 0;
}

void BackSwipe::finishSettle()
{
    const bool commit = m_phase == Settling && m_commits;
    m_commits = false;
    // The distance is reset only after this signal, so a directly connected handler swaps the
    // pages while they still stand at the settle target.
    if (commit)
        Q_EMIT goesBack();
    setDistance(0);
    setPhase(Idle);
}

void BackSwipe::setPhase(Phase phase, int from, int to)
{
    if (m_phase == phase && m_from == from && m_to == to)
        return;
    m_phase = phase;
    m_from = from;
    m_to = to;
    Q_EMIT phaseChanged();
    updateActive();
}

QList<QRectF> BackSwipe::exclusionsIn(QObject *windowItem)
{
    auto *root = qobject_cast<QQuickItem *>(windowItem);
    QList<QRectF> rects;
    if (!root || !root->window())
        return rects;
    for (BackSwipeExclusion *exclusion : BackSwipeExclusion::all()) {
        auto *item = qobject_cast<QQuickItem *>(exclusion->parent());
        if (!exclusion->enabled() || !item || item->window() != root->window() || !item->isVisible())
            continue;
        // Scene coordinates, to match the drag's start point in begins().
        rects.append(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    }
    return rects;
}

namespace {
QList<BackSwipeExclusion *> &registry()
{
    static QList<BackSwipeExclusion *> list;
    return list;
}
} // namespace

BackSwipeExclusion::BackSwipeExclusion(QObject *parent)
    : QObject(parent)
{
    registry().append(this);
}

BackSwipeExclusion::~BackSwipeExclusion()
{
    // Keeps the registry free of dangling pointers for exclusionsIn().
    registry().removeAll(this);
}

BackSwipeExclusion *BackSwipeExclusion::qmlAttachedProperties(QObject *object)
{
    // The marked item becomes the parent: it deletes the marker with itself, and exclusionsIn()
    // finds the item through parent().
    return new BackSwipeExclusion(object);
}

void BackSwipeExclusion::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

QList<BackSwipeExclusion *> BackSwipeExclusion::all()
{
    return registry();
}

#include "moc_BackSwipe.cpp"
