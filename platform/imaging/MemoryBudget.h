#pragma once
// A cap on the memory the photos being compressed side by side hold at once, so that a run of
// large photos does not decode them all together. Photos are admitted one at a time, in the
// order they ask: each reads its file and header in its turn and tells what it will hold
// (RecompressCost.h), then waits until that fits beside what is already in flight. A photo
// costing more than the cap goes alone.

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace imaging {

class MemoryBudget
{
public:
    // The one the engine's photos share.
    static MemoryBudget &shared();
    explicit MemoryBudget(qint64 cap);

    // Holds its bytes in flight until destroyed.
    class Admission
    {
    public:
        Admission() = default;
        Admission(Admission &&other) noexcept;
        Admission &operator=(Admission &&other) noexcept;
        Admission(const Admission &) = delete;
        Admission &operator=(const Admission &) = delete;
        ~Admission();

    private:
        friend class MemoryBudget;
        Admission(MemoryBudget *budget, qint64 bytes) : m_budget(budget), m_bytes(bytes) {}
        MemoryBudget *m_budget = nullptr;
        qint64 m_bytes = 0;
    };

    // Runs `measure` in this caller's turn; it answers the bytes the photo will hold while it is
    // coded (0 when it will not decode at all). Answers once they fit.
    Admission admit(const std::function<qint64()> &measure);

    [[nodiscard]] qint64 cap() const;
    void setCap(qint64 cap);
    // What the tests check, since the last resetPeak(): the most bytes in flight at once, and
    // the most photos holding any.
    [[nodiscard]] qint64 peak() const;
    [[nodiscard]] int peakPhotos() const;
    void resetPeak();

private:
    void release(qint64 bytes);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_cap;
    qint64 m_inFlight = 0;
    int m_photos = 0;
    qint64 m_peak = 0;
    int m_peakPhotos = 0;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};

} // namespace imaging
