// engine/core/routine.h — resumable routines as C++20 coroutines, driven by the frame loop.
//
//   Routine Blink() { while (true) { co_await Seconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());            // runs at once up to the first wait
//
// Waits: Seconds{s}, NextFrame{}, EndOfFrame{}, PhysicsStep{}; `co_await OtherRoutine()` runs a
// nested routine to its end. A Routine owns its coroutine frame until StartRoutine takes it.
#pragma once
#include "engine/core/compat.h"
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, PhysicsStep };

class Routine {
public:
    struct promise_type {
        stdx::coroutine_handle<> continuation;  // the routine waiting on this one, if nested
        Routine get_return_object() { return Routine{stdx::coroutine_handle<promise_type>::from_promise(*this)}; }
        stdx::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            stdx::coroutine_handle<> await_suspend(stdx::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return stdx::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exception crosses the frame loop
    };
    using Handle = stdx::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return bool(handle_); }

    // Awaiting a routine runs it nested: the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    stdx::coroutine_handle<> await_suspend(stdx::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_;
};

namespace detail {
// Records what the running routine waits for; defined by the scheduler.
void SuspendCurrent(stdx::coroutine_handle<> h, WaitKind kind, float seconds);
} // namespace detail

struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(stdx::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(stdx::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(stdx::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
struct PhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(stdx::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::PhysicsStep, 0); }
    void await_resume() const noexcept {}
};

// Identifies one started routine, for StopRoutine. Zero is "none".
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
};

} // namespace engine
