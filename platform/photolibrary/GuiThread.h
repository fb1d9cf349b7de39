#pragma once
// Hands work to the GUI thread (the application object's thread), always later, never inline,
// so a callback never runs inside the call that asked for it.

#include "platform/photolibrary/CallbackAwaitable.h"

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

// Awaited, resumes the coroutine on a later turn of the GUI thread's event loop, so what follows
// never runs inside the call that started the coroutine, even when work awaited before it was
// already done. Await it named: `auto later = laterOnGuiThread(); co_await later;`.
inline CallbackAwaitable<bool> laterOnGuiThread()
{
    return CallbackAwaitable<bool>([](std::function<void(bool)> resume) { postToGuiThread([resume] { resume(true); }); });
}
