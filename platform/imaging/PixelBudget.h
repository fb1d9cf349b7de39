#pragma once
// A cap on the pixels the photos being compressed side by side decode at once, so that a run
// of large photos does not decode them all together. Photos are admitted one at a time, in the
// order they ask: each reads its file and header in its turn, then waits until its pixels fit
// beside those already in flight. A photo larger than the cap goes alone.

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace imaging {

class PixelBudget
{
public:
    // The one the engine's photos share.
    static PixelBudget &shared();
    explicit PixelBudget(qint64 cap);

    // Holds its pixels in flight until destroyed.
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
        friend class PixelBudget;
        Admission(PixelBudget *budget, qint64 pixels) : m_budget(budget), m_pixels(pixels) {}
        PixelBudget *m_budget = nullptr;
        qint64 m_pixels = 0;
    };

    // Runs `measure` in this caller's turn; it answers the pixels the photo will decode (0 when
    // it will not decode at all). Answers once they fit.
    Admission admit(const std::function<qint64()> &measure);

    [[nodiscard]] qint64 cap() const;
    void setCap(qint64 cap);
    // The most pixels in flight at once since the last resetPeak(): what the tests check.
    [[nodiscard]] qint64 peak() const;
    void resetPeak();

private:
    void release(qint64 pixels);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_cap;
    qint64 m_inFlight = 0;
    qint64 m_peak = 0;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};

} // namespace imaging
