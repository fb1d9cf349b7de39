/*
 * Runs memory-map changes for callers in the SCHED_IDLE class on one detached thread, and directly
 * on the calling thread otherwise. An idle caller queues a pointer to its function together with a
 * promise, wakes the thread and blocks on the matching future. The mutex guards the queue, from
 * which changes are served one at a time in order of arrival.
 */
#include "platform/imaging/pixels/MappingThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <sched.h>
#include <thread>

namespace imaging {

namespace {

// The caller waits for `done`'s future, so `run` outlives the change.
struct Change {
    const std::function<void()> *run = nullptr;
    std::promise<void> done;
};

struct MappingThread {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Change> changes;
};

std::atomic<MappingThread *> started{nullptr};
std::atomic<size_t> madeForOthers{0};

void serve(MappingThread *thread)
{
    for (;;) {
        Change change;
        {
            // Held only to take a change off the queue, so callers can add more while one runs.
            std::unique_lock lock(thread->mutex);
            thread->arrived.wait(lock, [&] { return !thread->changes.empty(); });
            change = std::move(thread->changes.front());
            thread->changes.pop_front();
        }
        (*change.run)();
        // Counted before the promise is set, so a caller finds its own change in the count once
        // changeMappings returns.
        madeForOthers.fetch_add(1, std::memory_order_relaxed);
        change.done.set_value();
    }
}

} // namespace

void startMappingThreadHere()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Never destroyed: it waits for work until the process ends.
        auto *thread = new MappingThread;
        std::thread(serve, thread).detach();
        // Release pairs with the acquire in changeMappings: a thread that sees the pointer also
        // sees the finished queue and mutex.
        started.store(thread, std::memory_order_release);
    });
}

void changeMappings(const std::function<void()> &change)
{
    MappingThread *thread = started.load(std::memory_order_acquire);
    if (!thread || sched_getscheduler(0) != SCHED_IDLE) {
        change();
        return;
    }
    Change handed{&change, {}};
    // Taken before the push, which moves the promise out of `handed`.
    std::future<void> done = handed.done.get_future();
    {
        std::lock_guard lock(thread->mutex);
        thread->changes.push_back(std::move(handed));
    }
    thread->arrived.notify_one();
    done.wait();
}

size_t mappingChangesMadeForOthers()
{
    return madeForOthers.load(std::memory_order_relaxed);
}

} // namespace imaging
