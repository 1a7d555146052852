#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Fade() { for (...) { ...; co_await NextFrame(); } co_await Seconds(0.5f); }
//   handle_ = StartRoutine(Fade());
//
// Starting runs the body at once up to its first wait. `co_await Child()` runs a
// child inline (stopped with its parent; its exception reaches the parent).
// `co_await handle` waits for an independently owned routine to end or die.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class World;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle CoroutineHandle() const { return handle_; }

    // Awaiting a routine object runs it inline as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    Handle handle_;
};

// A started routine. Empty when the start was refused; stopping an empty or
// finished handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool IsRunning() const;
    bool operator==(const RoutineHandle&) const = default;

    // Waits for the routine to finish, be stopped or lose its owner.
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle waiter) const noexcept;
    void await_resume() const;

private:
    uint64_t id_ = 0;
};

// Waits.
struct Seconds {
    float seconds;  // game time; at least one frame even for 0 or less
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds;  // unscaled time; keeps running at time scale 0
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the predicate holds; checked once a frame, from the next frame on.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the predicate stops holding; checked like Until.
struct While {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Routine };

struct RoutineTask {
    uint64_t id = 0;
    Routine root;
    Routine::Handle leaf;  // the innermost coroutine, suspended at a wait
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double deadline = 0.0;
    uint64_t wait_frame = 0;
    std::function<bool()> predicate;
    uint64_t awaited = 0;
    bool awaited_failed = false;
    int running = 0;
    bool finished = false;
    bool stop_requested = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const;

    // Frame phases.
    void ResumeTimed();       // next frame, seconds, conditions, awaited routines
    void ResumeEndOfFrame();

    // Called by the awaiters.
    static RoutineScheduler& Current();
    void Suspend(Routine::Handle leaf, WaitKind kind, double deadline = 0.0,
                 std::function<bool()> predicate = {}, uint64_t awaited = 0);

private:
    RoutineTask* Find(uint64_t id) const;
    bool IsDue(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void AfterRun(RoutineTask& task);
    void End(RoutineTask& task, bool failed);
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;  // in start order
    uint64_t next_id_ = 1;
    int iterating_ = 0;
    bool has_holes_ = false;  // finished tasks not yet erased
    int handle_waiters_ = 0;
};

}  // namespace engine
