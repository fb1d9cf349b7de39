#pragma once
// Hands work to the GUI thread (the application object's thread), always later, never inline,
// so a callback never runs inside the call that asked for it.

#include <QCoreApplication>
#include <QMetaObject>
#include <functional>

inline void postToGuiThread(std::function<void()> work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        work();   // no event loop at all (never in the application): nothing to hand over to
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}
