#pragma once
// Jobs that start on the work threads in the order they were queued, at most `lanes` at a time:
// a lane that ends a job takes the next one at once, on the same thread, with no turn of the
// caller's event loop in between. One lane runs them one after another. Queued jobs run even
// when this handle is gone, until stop().
//
// Qt 6.4's QFuture::then() onto a pool was tried for this and crashed now and then under load
// (the continuation reporting its start on a state already freed).

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>

namespace imaging {

class OrderedWork
{
public:
    explicit OrderedWork(int lanes = 1);

    // A job queued after stop() never runs; its future is cancelled.
    template <typename T>
    QFuture<T> run(std::function<T()> job)
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        push([promise, job = std::move(job)] {
            promise->start();
            promise->addResult(job());
            promise->finish();
        });
        return future;
    }

    // Drops the jobs not yet started (their futures are cancelled) and every later one; the
    // running ones go on to their end.
    void stop();

    [[nodiscard]] int lanes() const;

private:
    struct Queue;
    void push(std::function<void()> task);

    std::shared_ptr<Queue> m_queue;
};

} // namespace imaging
