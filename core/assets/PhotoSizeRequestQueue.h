#pragma once
// Keeps at most concurrencyLimit size look-ups running, starts the most recently asked one
// first, and lets a look-up be withdrawn. A request is an opaque start action reporting a
// size. Used from the GUI thread only; finish callbacks must be called there too.

#include <QHash>
#include <QList>
#include <QUuid>
#include <functional>
#include <memory>

class PhotoSizeRequestQueue
{
public:
    using Completion = std::function<void(qint64 size)>;
    using CancelAction = std::function<void()>;
    // Receives the finish callback, begins the work and returns how to cancel it (may be
    // empty). It may call the finish callback before returning.
    using StartAction = std::function<CancelAction(Completion finish)>;

    static constexpr int concurrencyLimit = 4;

    PhotoSizeRequestQueue();
    // Cancels every running request; pending ones are dropped without any call.
    ~PhotoSizeRequestQueue();
    PhotoSizeRequestQueue(const PhotoSizeRequestQueue &) = delete;
    PhotoSizeRequestQueue &operator=(const PhotoSizeRequestQueue &) = delete;

    void enqueue(QUuid id, StartAction start, Completion completion);
    // Withdraws every request with this id, pending or running; its completion is never
    // called. A freed slot is refilled at once.
    void cancel(QUuid id);

    [[nodiscard]] int pendingCount() const { return int(m_pending.size()); }
    [[nodiscard]] int activeCount() const { return int(m_active.size()); }

private:
    struct Request
    {
        QUuid id;
        StartAction start;
        Completion completion;
        CancelAction cancel;
    };

    void drain();
    void finish(QUuid id, qint64 size);

    QList<Request> m_pending;
    QHash<QUuid, Request> m_active;
    bool m_isDraining = false;
    // Finish callbacks hold this weakly, so one arriving after the queue is gone does nothing.
    std::shared_ptr<PhotoSizeRequestQueue *> m_self;
};
