#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace WindowPlacement {

namespace {

const QSize preferredSize(1024, 768);
// Room left around the window for the desktop's title bar and frame.
const QSize frameAllowance(48, 64);

const QString geometryKey = QStringLiteral("Window/geometry");
const QString maximizedKey = QStringLiteral("Window/maximized");

} // namespace

QSize defaultSize(QSize available, QSize minimum)
{
    const QSize room = available - frameAllowance;
    return preferredSize.boundedTo(room).expandedTo(minimum);
}

Placement initial(const std::optional<Placement> &saved, const QList<QRect> &screens, QSize minimum)
{
    if (saved && saved->geometry.width() >= minimum.width() && saved->geometry.height() >= minimum.height()) {
        // On a screen that is still there, with its top edge (where the title bar is) inside,
        // and not larger than it: a screen unplugged since would leave it out of reach.
        const QRect &g = saved->geometry;
        const bool reachable = std::any_of(screens.cbegin(), screens.cend(), [&g](const QRect &screen) {
            return screen.contains(QPoint(g.center().x(), g.top())) && g.width() <= screen.width()
                && g.height() <= screen.height();
        });
        if (reachable)
            return *saved;
    }
    const QRect primary = screens.isEmpty() ? QRect(QPoint(0, 0), preferredSize + frameAllowance) : screens.first();
    QRect geometry(QPoint(0, 0), defaultSize(primary.size(), minimum));
    geometry.moveCenter(primary.center());
    return {geometry, saved && saved->maximized};
}

std::optional<Placement> load()
{
    const QSettings settings;
    const QRect geometry = settings.value(geometryKey).toRect();
    if (!geometry.isValid())
        return std::nullopt;
    return Placement{geometry, settings.value(maximizedKey, false).toBool()};
}

void save(const Placement &placement)
{
    QSettings settings;
    settings.setValue(geometryKey, placement.geometry);
    settings.setValue(maximizedKey, placement.maximized);
}

void showAndRemember(QQuickWindow *window)
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    const Placement placement = initial(load(), screens, window->minimumSize());
    window->setGeometry(placement.geometry);
    if (placement.maximized)
        window->showMaximized();
    else
        window->show();

    // Written a moment after the last change, so a drag is one write; a maximised window keeps
    // the size it returns to.
    auto *pending = new QTimer(window);
    pending->setSingleShot(true);
    pending->setInterval(400);
    auto remembered = std::make_shared<Placement>(placement);
    const auto write = [window, remembered] {
        const auto state = window->visibility();
        if (state == QWindow::Hidden || state == QWindow::Minimized || state == QWindow::FullScreen)
            return;
        remembered->maximized = state == QWindow::Maximized;
        if (!remembered->maximized)
            remembered->geometry = window->geometry();
        save(*remembered);
    };
    QObject::connect(pending, &QTimer::timeout, window, write);
    const auto changed = [pending] { pending->start(); };
    QObject::connect(window, &QWindow::xChanged, pending, changed);
    QObject::connect(window, &QWindow::yChanged, pending, changed);
    QObject::connect(window, &QWindow::widthChanged, pending, changed);
    QObject::connect(window, &QWindow::heightChanged, pending, changed);
    QObject::connect(window, &QWindow::visibilityChanged, pending, changed);
    // Quitting within the moment still keeps the last change.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [pending, write] {
        if (pending->isActive())
            write();
    });
}

} // namespace WindowPlacement
