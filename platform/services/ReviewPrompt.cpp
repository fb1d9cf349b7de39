/*
 * Delays a review request until the window is at rest. A request sets a pending flag and starts a
 * single-shot timer; a hold stops that timer, and a release starts it again once no holder is
 * left. When it fires, the flag is cleared and the window is told to ask.
 */
#include "platform/services/ReviewPrompt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QWindow>

DesktopReviewPrompt::DesktopReviewPrompt(QObject *parent)
    : QObject(parent)
    , m_calm(new QTimer(this))
{
    m_calm->setSingleShot(true);
    m_calm->setInterval(calmDelayMs);
    connect(m_calm, &QTimer::timeout, this, [this] {
        if (!m_pending || held())
            return;
        // Cleared before the signals, so a request made by a slot counts as new.
        m_pending = false;
        Q_EMIT pendingChanged();
        Q_EMIT reviewRequested();
    });
}

DesktopReviewPrompt *DesktopReviewPrompt::shared()
{
    static auto *instance = new DesktopReviewPrompt(QCoreApplication::instance());
    return instance;
}

DesktopReviewPrompt *DesktopReviewPrompt::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

bool DesktopReviewPrompt::hasActiveWindow() const
{
    // The command line runs without a GUI application: never a window to prompt in.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *w) { return w->isVisible(); });
}

void DesktopReviewPrompt::requestReview()
{
    if (!m_pending) {
        m_pending = true;
        Q_EMIT pendingChanged();
    }
    showWhenCalm();
}

void DesktopReviewPrompt::hold(const QObject *holder)
{
    // Holders are told apart by address alone, so release() needs the same pointer.
    if (!m_holders.contains(holder))
        m_holders.append(holder);
    m_calm->stop();
}

void DesktopReviewPrompt::release(const QObject *holder)
{
    m_holders.removeAll(holder);
    showWhenCalm();
}

void DesktopReviewPrompt::showWhenCalm()
{
    // Starting a running timer begins its wait anew: requests at 0 and 400 ms lead to one prompt
    // at about 1000 ms.
    if (m_pending && !held())
        m_calm->start();
}

#include "moc_ReviewPrompt.cpp"
