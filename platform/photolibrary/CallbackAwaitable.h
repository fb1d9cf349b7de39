#pragma once
// Turns an operation that reports through a completion callback into something a coroutine can
// co_await. The coroutine resumes exactly once, with the first value reported, in the thread
// and at the moment the callback runs; later calls of the callback are ignored. If the
// callback is called before the operation returns, the coroutine does not suspend at all.
//
// The callback may run on any thread, even while the operation is still being started; the
// coroutine then goes on in that thread. To leave the GUI thread on purpose, use
// QtConcurrent::run instead (see ARCHITECTURE.md, "Threads").

#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

template<typename T>
class CallbackAwaitable
{
public:
    using Start = std::function<void(std::function<void(T)> report)>;

    explicit CallbackAwaitable(Start start) : m_start(std::move(start)), m_state(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        m_state->handle = handle;
        m_start([state = m_state](T value) {
            if (state->reported.exchange(true, std::memory_order_acq_rel))
                return;
            state->value.emplace(std::move(value));
            // Whoever comes second, this report or the end of await_suspend, resumes.
            if (state->phase.exchange(Phase::Answered, std::memory_order_acq_rel) == Phase::Suspended)
                state->handle.resume();
        });
        Phase expected = Phase::Starting;
        // Answered already: carry on without suspending.
        return m_state->phase.compare_exchange_strong(expected, Phase::Suspended, std::memory_order_acq_rel);
    }

    T await_resume() { return std::move(*m_state->value); }

private:
    enum class Phase { Starting, Suspended, Answered };
    struct State
    {
        std::coroutine_handle<> handle;
        std::optional<T> value;
        std::atomic<bool> reported{false};
        std::atomic<Phase> phase{Phase::Starting};
    };
    Start m_start;
    std::shared_ptr<State> m_state;
};
