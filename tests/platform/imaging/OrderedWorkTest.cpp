#include "platform/imaging/OrderedWork.h"
#include "platform/imaging/WorkThreads.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>
#include <thread>
#include <vector>

using namespace imaging;

// Jobs run one at a time, in the order they were queued, and each answers its own future;
// jobs queued on a queue that is gone still run.
TEST(OrderedWork, RunsJobsOneAtATimeInOrderEvenWhenItIsGone)
{
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    auto order = std::make_shared<std::vector<int>>();
    std::vector<QFuture<int>> futures;
    {
        OrderedWork queue;
        for (int i = 0; i < 12; ++i) {
            futures.push_back(queue.run<int>([&, i, order] {
                const int now = ++running;
                mostAtOnce = std::max(mostAtOnce.load(), now);
                QThread::msleep(2);
                order->push_back(i);
                --running;
                return i * i;
            }));
        }
    }
    for (int i = 0; i < 12; ++i) {
        futures[std::size_t(i)].waitForFinished();
        EXPECT_EQ(futures[std::size_t(i)].result(), i * i);
    }
    EXPECT_EQ(mostAtOnce.load(), 1);
    std::vector<int> expected(12);
    for (int i = 0; i < 12; ++i)
        expected[std::size_t(i)] = i;
    EXPECT_EQ(*order, expected);
}

// With lanes, jobs start in the order queued and never more than the lanes run at once; stop()
// lets the running ones end, cancels the ones not started and refuses later ones.
TEST(OrderedWork, LanesRunJobsSideBySideInOrderUntilStopped)
{
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> release{false};
    std::mutex mutex;
    std::vector<int> started;
    OrderedWork queue(3);
    std::vector<QFuture<int>> futures;
    for (int i = 0; i < 8; ++i) {
        futures.push_back(queue.run<int>([&, i] {
            {
                std::lock_guard lock(mutex);
                started.push_back(i);
            }
            const int now = ++running;
            mostAtOnce = std::max(mostAtOnce.load(), now);
            while (!release)
                QThread::msleep(1);
            --running;
            return i;
        }));
    }
    while (running.load() < 3)
        QThread::msleep(1);
    queue.stop();
    release = true;
    const QFuture<int> late = queue.run<int>([] { return -1; });
    for (int i = 0; i < 3; ++i) {
        futures[std::size_t(i)].waitForFinished();
        EXPECT_EQ(futures[std::size_t(i)].result(), i);
    }
    for (std::size_t i = 3; i < futures.size(); ++i) {
        futures[i].waitForFinished();
        EXPECT_TRUE(futures[i].isCanceled()) << i;
    }
    EXPECT_TRUE(late.isCanceled());
    EXPECT_EQ(mostAtOnce.load(), 3);
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
}

// photosRunning() counts the photos the lanes work on now, so that a photo with another beside
// it leaves the other core alone while a run of one photo may use two; outside a run it is the
// setting.
TEST(OrderedWork, PhotosRunningCountsTheLanesAtWork)
{
    setPhotosInFlight(5);
    const auto idleAgain = [] {
        for (int i = 0; i < 2000 && photosRunning() != 5; ++i)
            QThread::msleep(1);
        return photosRunning();
    };
    EXPECT_EQ(photosRunning(), 5);

    std::mutex mutex;
    std::condition_variable both;
    int arrived = 0;
    int counted = 0;
    OrderedWork wide(2);
    std::vector<QFuture<int>> side;
    // Each reads the count while both are inside: the first to leave would take its photo
    // out of it before the other had read.
    const auto meet = [&](std::unique_lock<std::mutex> &lock, int &at) {
        if (++at == 2)
            both.notify_all();
        both.wait_for(lock, std::chrono::seconds(2), [&] { return at >= 2; });
    };
    for (int i = 0; i < 2; ++i)
        side.push_back(wide.run<int>([&] {
            std::unique_lock lock(mutex);
            meet(lock, arrived);
            const int seen = photosRunning();
            meet(lock, counted);
            return seen;
        }));
    for (QFuture<int> &seen : side) {
        seen.waitForFinished();
        EXPECT_EQ(seen.result(), 2);
    }
    EXPECT_EQ(idleAgain(), 5);

    OrderedWork single(1);
    QFuture<int> alone = single.run<int>([] { return photosRunning(); });
    alone.waitForFinished();
    EXPECT_EQ(alone.result(), 1);
    EXPECT_EQ(idleAgain(), 5);
    setPhotosInFlight(usableCores());
}

// Asked to, photo work runs that many nice steps below the thread that queued it, and only its
// own thread is lowered.
TEST(OrderedWork, PhotoWorkRunsAtTheNicenessAsked)
{
    const int mine = getpriority(PRIO_PROCESS, id_t(gettid()));
    setWorkNiceness(3);
    OrderedWork queue;
    QFuture<int> seen = queue.run<int>([] {
        lowerThisWorkThread();
        return getpriority(PRIO_PROCESS, id_t(gettid()));
    });
    seen.waitForFinished();
    setWorkNiceness(0);
    EXPECT_EQ(seen.result(), std::min(mine + 3, 19));
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(gettid())), mine);
}

// Qt's painter threads made ahead keep the priority of the thread that made them, even when
// lowered photo work is the first to hand Qt's pool a task afterwards.
TEST(OrderedWork, PainterThreadsMadeAheadKeepTheirPriority)
{
    const int mine = getpriority(PRIO_PROCESS, id_t(gettid()));
    startThreadsHere(QThreadPool::globalInstance());
    setWorkNiceness(4);
    int seen = -100;
    std::thread work([&] {
        lowerThisWorkThread();
        QThreadPool::globalInstance()->start([&] { seen = getpriority(PRIO_PROCESS, id_t(gettid())); });
        QThreadPool::globalInstance()->waitForDone();
    });
    work.join();
    setWorkNiceness(0);
    EXPECT_EQ(seen, mine);
}
