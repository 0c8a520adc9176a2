#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

// What a suspended routine waits for.
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

using RoutineId = std::uint64_t;

// A frame routine: a coroutine that waits across frames. Started through Script::StartRoutine or
// Runtime::StartRoutine; it runs at once up to its first wait, then resumes inside the frame loop.
// A routine may co_await another Routine, which then runs to its end first.
class Routine {
  public:
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        // Filled in by the runtime when the routine suspends.
        double resumeAt = 0;
        long long waitFrame = 0;
        bool waitAtEndOfFrame = false;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame) {
            wait = Wait::NextFrame;
            return {};
        }
        std::suspend_always await_transform(EndOfFrame) {
            wait = Wait::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = Wait::Until;
            until = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(Routine&& r) {
            wait = Wait::Child;
            child = r.Release();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

  private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Something that finishes later (a web request, a download); a routine waits for it with
// co_await WaitFor(pending).
template <class T> class Pending {
  public:
    Pending() : m_state(std::make_shared<State>()) {}
    bool Done() const { return m_state->done; }
    const T& Result() const { return m_state->value; }
    void Complete(T value) {
        m_state->value = std::move(value);
        m_state->done = true;
    }
    WaitUntil Wait() const {
        return WaitUntil{[s = m_state] { return s->done; }};
    }

  private:
    struct State {
        bool done = false;
        T value{};
    };
    std::shared_ptr<State> m_state;
};

} // namespace Platform
