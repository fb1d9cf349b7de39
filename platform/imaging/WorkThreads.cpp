#include "platform/imaging/WorkThreads.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <atomic>
#include <sys/resource.h>
#include <unistd.h>

namespace imaging {

namespace {

std::mutex emptiedMutex;
std::vector<QThreadPool *> emptiedAtExit;

void emptyPools()
{
    const std::vector<QThreadPool *> pools = [] {
        std::lock_guard lock(emptiedMutex);
        return emptiedAtExit;
    }();
    for (QThreadPool *pool : pools) {
        pool->clear();
        pool->waitForDone();
    }
}

// Emptied and waited for while the application object still exists, not by a static
// destructor at exit: a photo still being scaled then needs Qt's painting code, which the
// application's end has already taken down (a crash at the end of a test program).
QThreadPool *poolEmptiedAtExit()
{
    auto *pool = new QThreadPool;
    std::lock_guard lock(emptiedMutex);
    if (emptiedAtExit.empty())
        qAddPostRoutine(emptyPools);
    emptiedAtExit.push_back(pool);
    return pool;
}

} // namespace

QThreadPool *workThreads()
{
    static QThreadPool *pool = poolEmptiedAtExit();
    return pool;
}

namespace {
std::atomic<int> niceness{0};
std::atomic<int> photos{0};
std::atomic<int> running{0};
}

int usableCores()
{
    return std::max(1, QThread::idealThreadCount());
}

int photosInFlight()
{
    const int set = photos.load();
    return set > 0 ? set : usableCores();
}

int photosRunning()
{
    const int now = running.load();
    return now > 0 ? now : photosInFlight();
}

RunningPhoto::RunningPhoto()
{
    ++running;
}

RunningPhoto::~RunningPhoto()
{
    --running;
}

void setPhotosInFlight(int count)
{
    photos = std::max(1, count);
}

void setWorkNiceness(int steps)
{
    niceness = steps;
}

void lowerThisWorkThread()
{
    thread_local int applied = 0;
    const int wanted = niceness.load();
    // Linux keeps a nice value per thread; this changes only this one.
    if (wanted > applied
        && setpriority(PRIO_PROCESS, id_t(gettid()), getpriority(PRIO_PROCESS, id_t(gettid())) + wanted - applied) == 0)
        applied = wanted;
}

void startThreadsHere(QThreadPool *pool)
{
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    struct Arrivals {
        std::mutex mutex;
        std::condition_variable all;
        int arrived = 0;
    };
    auto arrivals = std::make_shared<Arrivals>();
    // Each task holds its thread until all have arrived, so that each start makes a thread of its
    // own; the wait is bounded, so a thread that could not be made blocks nothing.
    for (int i = 0; i < count; ++i) {
        pool->start([arrivals, count] {
            std::unique_lock lock(arrivals->mutex);
            if (++arrivals->arrived == count)
                arrivals->all.notify_all();
            arrivals->all.wait_for(lock, std::chrono::seconds(1), [&] { return arrivals->arrived >= count; });
        });
    }
}

} // namespace imaging
