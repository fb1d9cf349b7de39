/*
 * Runs size requests with a bounded number active, newest pending first. drain moves a request
 * from m_pending to m_active; finish and cancel take it out and drain again to fill the slot.
 * Callbacks may re-enter the queue, so its containers are updated before they are called.
 */
#include "core/assets/PhotoSizeRequestQueue.h"

PhotoSizeRequestQueue::PhotoSizeRequestQueue()
    : m_self(std::make_shared<PhotoSizeRequestQueue *>(this))
{
}

PhotoSizeRequestQueue::~PhotoSizeRequestQueue()
{
    m_self.reset();   // finish callbacks from here on find no queue
    // Emptied first, so a cancel action that re-enters the queue cannot disturb the loop.
    const auto active = std::exchange(m_active, {});
    for (const Request &request : active) {
        if (request.cancel)
            request.cancel();
    }
}

void PhotoSizeRequestQueue::enqueue(QUuid id, StartAction start, Completion completion)
{
    m_pending.append(Request{id, std::move(start), std::move(completion), {}});
    drain();
}

void PhotoSizeRequestQueue::drain()
{
    // Work that finishes inside start gets here again through finish; the outer loop then fills
    // the freed slot without recursion.
    if (m_isDraining)
        return;
    m_isDraining = true;
    while (m_active.size() < concurrencyLimit && !m_pending.isEmpty()) {
        // Newest first: the cells the user just scrolled to.
        Request request = m_pending.takeLast();
        const QUuid id = request.id;
        StartAction start = request.start;
        // Recorded before start runs, because finish looks the id up here even for an immediate
        // answer.
        m_active.insert(id, std::move(request));
        std::weak_ptr<PhotoSizeRequestQueue *> weakSelf = m_self;
        CancelAction cancel = start([weakSelf, id](qint64 size) {
            if (auto self = weakSelf.lock())
                (*self)->finish(id, size);
        });
        // The work may have finished inside start; then there is nothing left to cancel.
        if (auto it = m_active.find(id); it != m_active.end())
            it->cancel = std::move(cancel);
    }
    m_isDraining = false;
}

void PhotoSizeRequestQueue::finish(QUuid id, qint64 size)
{
    auto it = m_active.find(id);
    if (it == m_active.end())
        return;   // withdrawn meanwhile
    Completion completion = std::move(it->completion);
    m_active.erase(it);
    if (completion)
        completion(size);
    drain();
}

void PhotoSizeRequestQueue::cancel(QUuid id)
{
    m_pending.removeIf([&id](const Request &request) { return request.id == id; });
    if (auto it = m_active.find(id); it != m_active.end()) {
        // With the entry erased before the action runs, a size it reports finds no request and the
        // completion stays uncalled.
        CancelAction cancelAction = std::move(it->cancel);
        m_active.erase(it);
        if (cancelAction)
            cancelAction();
    }
    drain();
}
