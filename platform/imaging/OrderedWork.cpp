#include "platform/imaging/OrderedWork.h"

#include "platform/imaging/WorkThreads.h"

#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <mutex>

namespace imaging {

struct OrderedWork::Queue {
    explicit Queue(int lanes) : lanes(lanes), pool(workThreads()) {}
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    const int lanes;
    QThreadPool *const pool;
    int draining = 0;      // work threads taking tasks off the front
    bool stopped = false;
};

OrderedWork::OrderedWork(int lanes) : m_queue(std::make_shared<Queue>(std::max(1, lanes)))
{
    // Each lane holds a thread of its pool while it runs; in the shared pool one more is left for
    // the rest of the work (thumbnails, scans), whatever the cores.
    QThreadPool *pool = m_queue->pool;
    const int wanted = m_queue->lanes + 1;
    if (pool->maxThreadCount() < wanted)
        pool->setMaxThreadCount(wanted);
}

int OrderedWork::lanes() const
{
    return m_queue->lanes;
}

void OrderedWork::stop()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->stopped = true;
        dropped.swap(m_queue->tasks);
    }
    // Destroyed outside the lock: each unfinished promise cancels its future.
}

void OrderedWork::push(std::function<void()> task)
{
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->stopped)
            return;
        m_queue->tasks.push_back(std::move(task));
        if (m_queue->draining >= m_queue->lanes)
            return;
        ++m_queue->draining;
    }
    m_queue->pool->start([queue = m_queue] {
        lowerThisWorkThread();
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard lock(queue->mutex);
                if (queue->tasks.empty()) {
                    --queue->draining;
                    return;
                }
                next = std::move(queue->tasks.front());
                queue->tasks.pop_front();
            }
            const RunningPhoto counted;
            next();
        }
    });
}

} // namespace imaging
