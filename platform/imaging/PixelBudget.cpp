/*
 * Keeps the pixels held by concurrent callers under a cap, first come, first served. A caller
 * draws a ticket in admit(), measures when it comes up, and keeps the turn until its pixels fit,
 * so a small photo cannot overtake a large one that is waiting. The returned Admission owns the
 * share and hands it back when destroyed or assigned over, which wakes the waiters.
 */
#include "platform/imaging/PixelBudget.h"

#include "platform/imaging/ImageLimits.h"

#include <algorithm>
#include <utility>

namespace imaging {

PixelBudget &PixelBudget::shared()
{
    static auto *budget = new PixelBudget(kPixelsInFlight);
    return *budget;
}

PixelBudget::PixelBudget(qint64 cap) : m_cap(cap) {}

// The source is left with a null budget, so the share is released once only.
PixelBudget::Admission::Admission(Admission &&other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)), m_pixels(std::exchange(other.m_pixels, 0))
{
}

PixelBudget::Admission &PixelBudget::Admission::operator=(Admission &&other) noexcept
{
    if (this != &other) {
        if (m_budget)
            m_budget->release(m_pixels);
        m_budget = std::exchange(other.m_budget, nullptr);
        m_pixels = std::exchange(other.m_pixels, 0);
    }
    return *this;
}

PixelBudget::Admission::~Admission()
{
    if (m_budget)
        m_budget->release(m_pixels);
}

PixelBudget::Admission PixelBudget::admit(const std::function<qint64()> &measure)
{
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_changed.wait(lock, [&] { return m_serving == ticket; });
    // The turn passes on however this one ends.
    struct NextTurn {
        PixelBudget &budget;
        std::unique_lock<std::mutex> &lock;
        ~NextTurn()
        {
            if (!lock.owns_lock())
                lock.lock();
            ++budget.m_serving;
            budget.m_changed.notify_all();
        }
    } nextTurn{*this, lock};
    lock.unlock();
    // A negative answer counts as zero, so it cannot lower m_inFlight.
    const qint64 pixels = std::max<qint64>(0, measure());
    lock.lock();
    // With a cap of 100 and 70 in flight, 40 waits until at most 60 remain. 150 waits for an empty
    // budget and then goes alone.
    m_changed.wait(lock, [&] { return m_inFlight == 0 || m_inFlight + pixels <= m_cap; });
    m_inFlight += pixels;
    m_peak = std::max(m_peak, m_inFlight);
    return Admission(this, pixels);
}

void PixelBudget::release(qint64 pixels)
{
    {
        std::lock_guard lock(m_mutex);
        m_inFlight -= pixels;
    }
    // Wakes everyone, as a single wake-up could land on a thread still waiting for its ticket.
    m_changed.notify_all();
}

qint64 PixelBudget::cap() const
{
    std::lock_guard lock(m_mutex);
    return m_cap;
}

void PixelBudget::setCap(qint64 cap)
{
    {
        std::lock_guard lock(m_mutex);
        m_cap = cap;
    }
    // A higher cap may let the waiting caller in at once; a lower one takes nothing back from
    // those already admitted.
    m_changed.notify_all();
}

qint64 PixelBudget::peak() const
{
    std::lock_guard lock(m_mutex);
    return m_peak;
}

void PixelBudget::resetPeak()
{
    std::lock_guard lock(m_mutex);
    m_peak = m_inFlight;
}

} // namespace imaging
