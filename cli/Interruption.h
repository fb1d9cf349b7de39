#pragma once
// Ctrl-C (SIGINT) or a termination request (SIGTERM) while a command runs, caught and handed
// to the event loop, so that a run can stop starting photos and let the ones in flight end
// their files. A second signal ends the program at once, as it would without this, except while
// writes that must not be cut short have begun (holdWhileWriting).

#include <functional>
#include <memory>

class QSocketNotifier;

class Interruption
{
public:
    // `stop` runs on the event loop's thread with the signal's number, once.
    explicit Interruption(std::function<void(int)> stop);
    ~Interruption();   // the signals are handled as before again
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // The signal caught so far (0 for none), known as soon as it arrives, before `stop` runs.
    [[nodiscard]] int caughtSignal() const;
    // From now on a further signal is let go too: a library transaction under way ends whole.
    void holdWhileWriting();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void(int)> m_stop;
};
