#pragma once
// The threads a photo's coding hands work to while it runs (the decoding half of a streamed photo,
// the prefaulting of a sideways photo's strips).

#include "platform/imaging/WorkThreads.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <vector>

namespace imaging {

// Never the pool that runs the photos themselves: a photo waits for this work, so the work must
// not queue behind photos. Idle threads end after Qt's usual 30 seconds; the pool ends with the
// process, like Qt's global one.
QThreadPool *codecThreads();

// Runs `before()` and then `work(item)` for items 0 … count-1 on this thread, and the items also
// on the codec threads idle now (at most `mostHelpers` of them): each takes the next item left,
// so a helper that starts late (the threads busy with other photos) finds none and costs nothing,
// and this thread never waits for an item not begun.
template<typename Before, typename Work>
void shareOut(int count, int mostHelpers, const Before &before, const Work &work)
{
    std::atomic<int> next {0};
    const auto drain = [&] {
        for (int item = next++; item < count; item = next++)
            work(item);
    };
    QThreadPool *pool = codecThreads();
    const int helpers = std::clamp(pool->maxThreadCount() - pool->activeThreadCount(), 0, std::min(mostHelpers, count));
    std::vector<QFuture<void>> others;
    others.reserve(size_t(helpers));
    for (int h = 0; h < helpers; ++h)
        others.push_back(QtConcurrent::run(pool, [&drain] {
            lowerThisWorkThread();
            drain();
        }));
    before();
    drain();
    // A helper not yet started is run here, and finds nothing left.
    for (QFuture<void> &other : others)
        other.waitForFinished();
}

// Waits, when it goes out of scope, for work that uses memory of that scope; work that has not
// started by then is dropped.
class JoinedWork {
public:
    explicit JoinedWork(QFuture<void> work) : m_work(std::move(work)) {}
    JoinedWork(const JoinedWork &) = delete;
    JoinedWork &operator=(const JoinedWork &) = delete;
    ~JoinedWork()
    {
        m_work.cancel();
        m_work.waitForFinished();
    }

private:
    QFuture<void> m_work;
};

} // namespace imaging
