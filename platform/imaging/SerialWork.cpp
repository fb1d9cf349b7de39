/*
 * Tasks wait in a shared queue, and at most one pool job at a time empties it, so they never
 * overlap. The draining flag, guarded by the same mutex as the deque, tells a push whether that
 * job is already running or must be started.
 */
#include "platform/imaging/SerialWork.h"

#include "platform/imaging/WorkThreads.h"

#include <QThreadPool>

#include <deque>
#include <mutex>

namespace imaging {

struct SerialWork::Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    bool draining = false;   // a work thread is taking tasks off the front
};

SerialWork::SerialWork() : m_queue(std::make_shared<Queue>()) {}

void SerialWork::push(std::function<void()> task)
{
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->tasks.push_back(std::move(task));
        if (m_queue->draining)
            return;
        m_queue->draining = true;
    }
    workThreads()->start([queue = m_queue] {
        lowerThisWorkThread();
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard lock(queue->mutex);
                if (queue->tasks.empty()) {
                    // Cleared under the same lock that saw the queue empty, so a concurrent push
                    // is either found by this loop or starts a new one.
                    queue->draining = false;
                    return;
                }
                next = std::move(queue->tasks.front());
                queue->tasks.pop_front();
            }
            // Runs with the mutex released, so a task may itself push without deadlocking.
            next();
        }
    });
}

} // namespace imaging
