#pragma once
// For tests that check an answer never comes: instead of waiting a while, wait until the pools
// that do the work are idle and every answer they posted to this thread has been delivered.
// Delivering an answer may start more work, so this goes on until nothing is left either way.

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <initializer_list>
#include <memory>

inline bool settleBackgroundWork(std::initializer_list<QThreadPool *> pools, int maxRounds = 1000)
{
    for (int round = 0; round < maxRounds; ++round) {
        for (QThreadPool *pool : pools)
            pool->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        bool idle = true;
        for (QThreadPool *pool : pools)
            idle = idle && pool->activeThreadCount() == 0;
        if (idle)
            return true;
    }
    return false;
}

// Keeps every thread of a pool busy until release() (or until it goes), so work started
// meanwhile waits in the pool's queue: for tests of work cancelled before a thread takes it.
class HeldPool
{
public:
    explicit HeldPool(QThreadPool *pool)
        : m_threads(pool->maxThreadCount())
    {
        auto started = std::make_shared<QSemaphore>();
        for (int i = 0; i < m_threads; ++i) {
            pool->start([started, gate = m_gate] {
                started->release();
                gate->acquire();
            });
        }
        started->acquire(m_threads);
    }
    ~HeldPool() { release(); }
    HeldPool(const HeldPool &) = delete;
    HeldPool &operator=(const HeldPool &) = delete;

    void release()
    {
        if (!m_released) {
            m_released = true;
            m_gate->release(m_threads);
        }
    }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    int m_threads;
    bool m_released = false;
};
