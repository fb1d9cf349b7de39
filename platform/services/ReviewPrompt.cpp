/*
 * Tells callers whether a review prompt could be seen, and passes a request on as a signal.
 * requestReview() does not check hasActiveWindow() itself, so a caller that depends on it has to
 * ask first.
 */
#include "platform/services/ReviewPrompt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QWindow>

DesktopReviewPrompt::DesktopReviewPrompt(QObject *parent)
    : QObject(parent)
{
}

DesktopReviewPrompt *DesktopReviewPrompt::shared()
{
    static auto *instance = new DesktopReviewPrompt(QCoreApplication::instance());
    return instance;
}

DesktopReviewPrompt *DesktopReviewPrompt::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    // If the QML engine owned the object it could delete it, while shared() would go on returning
    // the dead pointer.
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
    // With no windows at all, any_of gives false.
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *w) { return w->isVisible(); });
}

void DesktopReviewPrompt::requestReview()
{
    Q_EMIT reviewRequested();
}

#include "moc_ReviewPrompt.cpp"
