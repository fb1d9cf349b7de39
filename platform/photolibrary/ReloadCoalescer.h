#pragma once
// Reload requests folded onto as few scans as possible. One scan runs at a time; requests
// arriving while it runs share the one scan after it (the running one may have passed their
// changes already), so overlapping reloads never take more than one thread.

#include <functional>
#include <mutex>
#include <vector>

class ReloadCoalescer
{
public:
    using Done = std::function<void()>;

    // Queues a request. True when no scan is queued yet: the caller then starts scanUntilServed()
    // on a thread of its own; otherwise the running one serves this request.
    [[nodiscard]] bool enqueue(Done done);
    // Scans until no request waits. After each scan, calls (on this thread) the requests that
    // were queued before it began.
    void scanUntilServed(const std::function<void()> &scan);

private:
    std::mutex m_mutex;
    bool m_scanQueued = false;
    std::vector<Done> m_servedByThisScan;
    std::vector<Done> m_servedByNextScan;
};
