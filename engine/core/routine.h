// Routines: C++20 coroutines owned by a component and stepped by the world once per frame, after
// Update. A routine waits with `co_await` on one of the awaitables below:
//
//     engine::Routine Splash::LoadTheLevel(std::string scene) {
//         co_await engine::WaitForSeconds{startDelay};
//         auto op = GetWorld().GetScenes().LoadSceneAsync(scene);
//         co_await engine::WaitFor(op);
//     }
//
// The first step runs inside StartCoroutine, up to the first wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async_operation.h"

namespace engine {

class Routine;

// What a suspended routine is waiting for. Set by the awaitables, read by the world's runner.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealSeconds, Until, Operation, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // requested duration; the runner turns it into `deadline`
    double deadline = 0;
    std::function<bool()> until;
    std::shared_ptr<AsyncOperation> operation;
    std::coroutine_handle<> child;  // a nested routine, owned by the runner once it starts

    static RoutineWait Timed(Kind kind, double seconds) {
        RoutineWait wait;
        wait.kind = kind;
        wait.seconds = seconds;
        return wait;
    }
};

class Routine {
  public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineWait wait;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the runner, which destroys it when the routine ends.
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Inner();` runs the nested routine to its end before the caller goes on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = RoutineWait{};
            parent.promise().wait.kind = RoutineWait::Kind::Child;
            parent.promise().wait.child = std::exchange(child, {});
        }
        void await_resume() const noexcept {}
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Scaled seconds: stalls while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait::Timed(RoutineWait::Kind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Real seconds: unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait::Timed(RoutineWait::Kind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait{}; }
    void await_resume() const noexcept {}
};

// Checked now and then once per frame; goes on as soon as the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{};
        h.promise().wait.kind = RoutineWait::Kind::Until;
        h.promise().wait.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{};
        h.promise().wait.kind = RoutineWait::Kind::Operation;
        h.promise().wait.operation = std::move(operation);
    }
    void await_resume() const noexcept {}
};

// Goes on once the operation reports isDone (at once if it is already done or null).
inline WaitForOperation WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitForOperation{std::move(operation)};
}

// Identifies a started routine, for StopCoroutine. Default-constructed: no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
