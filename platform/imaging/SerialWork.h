#pragma once
// Jobs that run one after another on the work threads: each starts as soon as the one queued
// before it has ended, on the thread that ran it, with no turn of the caller's event loop in
// between. Queued jobs run even when this object is gone; their futures still answer.
//
// Qt 6.4's QFuture::then() onto a pool was tried for this and crashed now and then under load
// (the continuation reporting its start on a state already freed).

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>

namespace imaging {

class SerialWork
{
public:
    SerialWork();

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

private:
    struct Queue;
    void push(std::function<void()> task);

    std::shared_ptr<Queue> m_queue;
};

} // namespace imaging
