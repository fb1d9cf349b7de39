/*
 * Drives the request queue by hand, with no threads and no real files: starting a request merely
 * records its name and keeps its finish function, which the test calls when it chooses. This makes
 * visible which requests run, which wait and what follows when one ends or is cancelled. A request
 * is given as an id, a start function that returns its cancel action, and a completion that
 * receives the size. The Recorder must outlive the queue, because those functions write into it.
 */
#include "core/assets/PhotoSizeRequestQueue.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Records what the queue starts and lets the test finish or observe cancels by name.
struct Recorder
{
    QStringList started;
    QStringList cancelled;
    QStringList completed;
    // Finish functions by request name. They stay here after use, so a test can also call one too
    // late, after a cancel or after the queue is gone.
    QMap<QString, PhotoSizeRequestQueue::Completion> finishers;
    // The ids under which requests were queued, needed to cancel one by its name.
    QMap<QString, QUuid> ids;

    void enqueue(PhotoSizeRequestQueue &queue, const QString &name)
    {
        const QUuid id = QUuid::createUuid();
        ids[name] = id;
        queue.enqueue(id,
                      [this, name](PhotoSizeRequestQueue::Completion finish) {
                          // Runs when the queue starts the request, which for a waiting one is
                          // later than enqueue().
                          started.append(name);
                          finishers[name] = std::move(finish);
                          return [this, name] { cancelled.append(name); };
                      },
                      [this, name](qint64 size) { completed.append(name + QLatin1Char('=') + QString::number(size)); });
    }
};

TEST(PhotoSizeRequestQueueTest, RunsFourAtOnceAndStartsTheNewestWaitingFirst)
{
    Recorder r;   // outlives the queue, whose end cancels what still runs
    PhotoSizeRequestQueue queue;
    for (const char *name : {"1", "2", "3", "4", "5", "6"})
        r.enqueue(queue, QString::fromLatin1(name));
    EXPECT_EQ(r.started, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    // Four of the six run, so 5 and 6 wait.
    EXPECT_EQ(queue.pendingCount(), 2);

    r.finishers[QStringLiteral("2")](200);
    EXPECT_EQ(r.completed, QStringList{QStringLiteral("2=200")});
    // The freed slot goes to 6, queued last, although 5 has waited longer.
    EXPECT_EQ(r.started.last(), QStringLiteral("6"));
    r.finishers[QStringLiteral("1")](100);
    EXPECT_EQ(r.started.last(), QStringLiteral("5"));
    EXPECT_EQ(queue.activeCount(), 4);
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(PhotoSizeRequestQueueTest, StartThatFinishesAtOnceFreesItsSlotInTheSameDrain)
{
    PhotoSizeRequestQueue queue;
    QStringList events;
    // Each completion enqueues the next request from inside the drain.
    std::function<void(int)> enqueue = [&](int n) {
        queue.enqueue(QUuid::createUuid(),
                      [&events, n](PhotoSizeRequestQueue::Completion finish) {
                          events.append(QStringLiteral("start %1").arg(n));
                          // Finishes before the cancel action has even been returned, so the queue
                          // has to cope with a request that ends while it is still being started.
                          finish(n);
                          return PhotoSizeRequestQueue::CancelAction([&events] { events.append(QStringLiteral("cancel")); });
                      },
                      [&, n](qint64 size) {
                          events.append(QStringLiteral("done %1").arg(size));
                          if (n < 3)
                              enqueue(n + 1);
                      });
    };
    enqueue(1);
    // Each request is done before the next one starts, and no cancel appears: the action returned
    // by an already finished request must not be called.
    EXPECT_EQ(events, (QStringList{QStringLiteral("start 1"), QStringLiteral("done 1"), QStringLiteral("start 2"),
                                   QStringLiteral("done 2"), QStringLiteral("start 3"), QStringLiteral("done 3")}));
    EXPECT_EQ(queue.activeCount(), 0);
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(PhotoSizeRequestQueueTest, CancellingWithdrawsWithoutCompletion)
{
    Recorder r;   // outlives the queue, whose end cancels what still runs
    PhotoSizeRequestQueue queue;
    for (const char *name : {"1", "2", "3", "4", "5", "6"})
        r.enqueue(queue, QString::fromLatin1(name));

    // With 5 withdrawn, 6 is the one left waiting, and it takes the slot that cancelling 3 frees
    // further down.
    queue.cancel(r.ids[QStringLiteral("5")]);   // pending: removed, nothing called
    EXPECT_TRUE(r.cancelled.isEmpty());
    EXPECT_EQ(queue.pendingCount(), 1);

    queue.cancel(QUuid::createUuid());   // unknown: nothing changes
    EXPECT_EQ(queue.pendingCount(), 1);
    EXPECT_EQ(queue.activeCount(), 4);

    queue.cancel(r.ids[QStringLiteral("3")]);   // running: its cancel, and the newest waiting starts
    EXPECT_EQ(r.cancelled, QStringList{QStringLiteral("3")});
    EXPECT_EQ(r.started.last(), QStringLiteral("6"));

    // By now 1, 2, 4 and 6 run. The late finish must neither report a size nor free a slot a
    // second time, so the count stays at four.
    r.finishers[QStringLiteral("3")](300);   // a late finish of a withdrawn request
    EXPECT_TRUE(r.completed.isEmpty());
    EXPECT_EQ(queue.activeCount(), 4);
}

TEST(PhotoSizeRequestQueueTest, DestroyingCancelsRunningAndDropsPending)
{
    Recorder r;
    {
        // The inner scope ends the queue while the Recorder lives on to receive the cancels.
        PhotoSizeRequestQueue queue;
        for (const char *name : {"1", "2", "3", "4", "5"})
            r.enqueue(queue, QString::fromLatin1(name));
    }
    QStringList cancelled = r.cancelled;
    // Sorted because the order of the cancels does not matter here. 5 is missing from the list: it
    // never started, so it has no cancel action to call.
    cancelled.sort();
    EXPECT_EQ(cancelled, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    r.finishers[QStringLiteral("1")](1);   // after the queue is gone: nothing happens
    EXPECT_TRUE(r.completed.isEmpty());
}

} // namespace
