#pragma once
// Runs work on a thread pool and lets a coroutine await its result, resumed on the GUI thread
// through its event queue (never inside the pool's thread, never inside a signal of a watcher).

#include "platform/photolibrary/CallbackAwaitable.h"
#include "platform/photolibrary/GuiThread.h"

#include <QThreadPool>
#include <type_traits>

template<typename Work, typename Result = std::invoke_result_t<Work>>
    requires(!std::is_void_v<Result>)
CallbackAwaitable<Result> onPool(QThreadPool *pool, Work work)
{
    return CallbackAwaitable<Result>([pool, work = std::move(work)](std::function<void(Result)> report) mutable {
        pool->start([work = std::move(work), report = std::move(report)]() mutable {
            Result result = work();
            postToGuiThread([report = std::move(report), result = std::move(result)]() mutable { report(std::move(result)); });
        });
    });
}
