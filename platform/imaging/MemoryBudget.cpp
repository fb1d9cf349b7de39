/*
 * Admits callers in ticket order against a byte cap. admit() waits for its turn, measures, waits
 * for room and returns an Admission, whose destruction gives the bytes back through release(). The
 * counters and the cap are guarded by one mutex, and one condition variable carries both kinds of
 * waiting. An Admission keeps a plain pointer, so its budget must outlive it.
 */
#include "platform/imaging/MemoryBudget.h"

#include "platform/imaging/ImageLimits.h"

#include <algorithm>
#include <utility>

namespace imaging {

MemoryBudget &MemoryBudget::shared()
{
    static auto *budget = new MemoryBudget(kBytesInFlight);
    return *budget;
}

MemoryBudget::MemoryBudget(qint64 cap) : m_cap(cap) {}

MemoryBudget::Admission::Admission(Admission &&other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

MemoryBudget::Admission &MemoryBudget::Admission::operator=(Admission &&other) noexcept
{
    if (this != &other) {
        // What this one already holds goes back first, or its bytes would stay in flight for good.
        if (m_budget)
            m_budget->release(m_bytes);
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

MemoryBudget::Admission::~Admission()
{
    if (m_budget)
        m_budget->release(m_bytes);
}

MemoryBudget::Admission MemoryBudget::admit(const std::function<qint64()> &measure)
{
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_changed.wait(lock, [&] { return m_serving == ticket; });
    // The turn passes on however this one ends.
    struct NextTurn {
        // Destroyed before `lock`, which it takes again if measure() threw while it was released.
        // Without this step every later ticket would wait forever.
        MemoryBudget &budget;
        std::unique_lock<std::mutex> &lock;
        ~NextTurn()
        {
            if (!lock.owns_lock())
                lock.lock();
            ++budget.m_serving;
            budget.m_changed.notify_all();
        }
    } nextTurn{*this, lock};
    // Releases can go through while measure() runs, yet no other caller measures, since m_serving
    // has not moved. A measure() that calls admit() on the same budget would never return.
    lock.unlock();
    const qint64 bytes = std::max<qint64>(0, measure());
    lock.lock();
    m_changed.wait(lock, [&] { return m_inFlight == 0 || m_inFlight + bytes <= m_cap; });
    m_inFlight += bytes;
    m_peak = std::max(m_peak, m_inFlight);
    // Zero-byte admissions are not counted as photos, and release() skips them likewise.
    if (bytes > 0)
        m_peakPhotos = std::max(m_peakPhotos, ++m_photos);
    return Admission(this, bytes);
}

void MemoryBudget::release(qint64 bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_inFlight -= bytes;
        if (bytes > 0)
            --m_photos;
    }
    m_changed.notify_all();
}

qint64 MemoryBudget::cap() const
{
    std::lock_guard lock(m_mutex);
    return m_cap;
}

void MemoryBudget::setCap(qint64 cap)
{
    {
        std::lock_guard lock(m_mutex);
        m_cap = cap;
    }
    m_changed.notify_all();
}

int MemoryBudget::peakPhotos() const
{
    std::lock_guard lock(m_mutex);
    return m_peakPhotos;
}

qint64 MemoryBudget::peak() const
{
    std::lock_guard lock(m_mutex);
    return m_peak;
}

void MemoryBudget::resetPeak()
{
    std::lock_guard lock(m_mutex);
    // Admissions still held count towards the new peak, so it starts from them and not from zero.
    m_peak = m_inFlight;
    m_peakPhotos = m_photos;
}

} // namespace imaging
