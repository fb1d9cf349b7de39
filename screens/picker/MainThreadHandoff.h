#pragma once
// Runs a library answer on the GUI thread: at once when it already arrived there, else posted
// to it. Models and caches are touched on the GUI thread only.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <utility>

template<typename Function>
void onMainThread(Function &&function)
{
    auto *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        std::forward<Function>(function)();
        return;
    }
    QMetaObject::invokeMethod(app, std::forward<Function>(function), Qt::QueuedConnection);
}
