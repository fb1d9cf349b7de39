#pragma once
// Turns an operation that reports through a completion callback into something a coroutine can
// co_await. The coroutine resumes exactly once, with the first value reported, in the thread
// and at the moment the callback runs; later calls of the callback are ignored. If the
// callback is called before the operation returns, the coroutine does not suspend at all.
//
// Await it as a named object (`auto awaitable = CallbackAwaitable<T>(…); co_await awaitable;`):
// g++ 12 destroys a temporary awaiter of a co_await expression twice, which here releases what
// the start action captured one time too many.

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
            if (state->value)
                return;
            state->value.emplace(std::move(value));
            if (state->suspended)
                state->handle.resume();
        });
        if (m_state->value)
            return false;   // answered synchronously: carry on without suspending
        m_state->suspended = true;
        return true;
    }

    T await_resume() { return std::move(*m_state->value); }

private:
    struct State
    {
        std::coroutine_handle<> handle;
        std::optional<T> value;
        bool suspended = false;
    };
    Start m_start;
    std::shared_ptr<State> m_state;
};
