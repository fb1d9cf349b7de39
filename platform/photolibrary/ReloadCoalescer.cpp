/*
 * Keeps two lists of callbacks, one for the current scan and one for the next.
 */
#include "platform/photolibrary/ReloadCoalescer.h"

#include <utility>

bool ReloadCoalescer::enqueue(Done done)
{
    std::lock_guard lock(m_mutex);
    if (m_scanQueued) {
        m_servedByNextScan.push_back(std::move(done));
        return false;
    }
    m_scanQueued = true;
    m_servedByThisScan.push_back(std::move(done));
    return true;
}

void ReloadCoalescer::scanUntilServed(const std::function<void()> &scan)
{
    for (bool again = true; again;) {
        scan();
        std::vector<Done> served;
        {
            std::lock_guard lock(m_mutex);
            // Moves the next list up and clears the flag under one lock, so no request falls
            // between; callbacks then run unlocked and may enqueue again.
            served = std::exchange(m_servedByThisScan, std::exchange(m_servedByNextScan, {}));
            again = m_scanQueued = !m_servedByThisScan.empty();
        }
        for (Done &done : served)
            done();
    }
}
