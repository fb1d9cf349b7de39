#include "platform/photolibrary/ParallelLoop.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct Loop
{
    const std::function<void(std::size_t)> *body = nullptr;   // valid while the caller waits
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable idle;
    int working = 0;       // helpers inside the loop
    bool closed = false;   // the caller stopped waiting for helpers: late ones leave untouched
};

void work(Loop &loop)
{
    for (std::size_t i = loop.next.fetch_add(1); i < loop.count; i = loop.next.fetch_add(1))
        (*loop.body)(i);
}

} // namespace

namespace ParallelLoop {

void forEach(QThreadPool *pool, std::size_t count, const std::function<void(std::size_t)> &body)
{
    if (count == 0)
        return;
    auto loop = std::make_shared<Loop>();
    loop->body = &body;
    loop->count = count;
    // With the caller, as many threads as the pool allows: more would only compete for cores.
    const std::size_t helpers = std::min(count - 1, std::size_t(std::max(0, pool->maxThreadCount() - 1)));
    for (std::size_t i = 0; i < helpers; ++i) {
        const bool started = pool->tryStart([loop] {
            {
                std::lock_guard lock(loop->mutex);
                if (loop->closed)
                    return;
                ++loop->working;
            }
            work(*loop);
            {
                std::lock_guard lock(loop->mutex);
                --loop->working;
            }
            loop->idle.notify_all();
        });
        if (!started)
            break;   // no free thread: nothing is queued, the caller does the rest
    }
    work(*loop);
    std::unique_lock lock(loop->mutex);
    loop->closed = true;
    loop->idle.wait(lock, [&loop] { return loop->working == 0; });
}

} // namespace ParallelLoop
