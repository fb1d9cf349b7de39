#include "platform/imaging/WorkThreads.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <atomic>
#include <sys/resource.h>
#include <unistd.h>

namespace imaging {

QThreadPool *workThreads()
{
    // Emptied and waited for while the application object still exists, not by a static
    // destructor at exit: a photo still being scaled then needs Qt's painting code, which the
    // application's end has already taken down (a crash at the end of a test program).
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        qAddPostRoutine([] {
            pool->clear();
            pool->waitForDone();
        });
        return p;
    }();
    return pool;
}

namespace {
std::atomic<int> niceness{0};
std::atomic<int> photos{0};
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
    if (wanted <= applied)
        return;
    // Linux keeps a nice value per thread; setpriority on the thread's id changes only it.
    if (setpriority(PRIO_PROCESS, id_t(gettid()), getpriority(PRIO_PROCESS, id_t(gettid())) + wanted - applied) == 0)
        applied = wanted;
}

} // namespace imaging
