#include "cli/Interruption.h"

#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeFds[2] = {-1, -1};
// Read by other threads than the one a signal lands on: lock-free atomics, which a handler may
// touch, rather than volatile flags.
std::atomic<int> caught {0};
std::atomic<bool> holding {false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
struct sigaction previous[2];
constexpr int handled[2] = {SIGINT, SIGTERM};

void onSignal(int signo)
{
    int none = 0;
    // Two signals landing on two threads at once: only one of them is the first.
    if (!caught.compare_exchange_strong(none, signo)) {
        if (holding)
            return;
        // The second one: no more waiting for the photos in flight.
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[1], &byte, 1);
}

} // namespace

Interruption::Interruption(std::function<void(int)> stop) : m_stop(std::move(stop))
{
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    caught = 0;
    holding = false;
    m_notifier = std::make_unique<QSocketNotifier>(wakeFds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        unsigned char byte = 0;
        if (::read(wakeFds[0], &byte, 1) == 1 && m_stop)
            std::exchange(m_stop, nullptr)(int(byte));
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i)
        sigaction(handled[i], &action, &previous[i]);
}

Interruption::~Interruption()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(handled[i], &previous[i], nullptr);
    m_notifier.reset();
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}

int Interruption::caughtSignal() const
{
    return caught;
}

void Interruption::holdWhileWriting()
{
    holding = true;
}
