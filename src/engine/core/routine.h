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

#include "engine/core/block_storage.h"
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
        // Frames of one routine body lie side by side, like the components that run them.
        static void* operator new(std::size_t size) { return block_storage::Allocate(size); }
        static void operator delete(void* memory, std::size_t size) noexcept { block_storage::Free(memory, size); }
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
    uint64_t id = 0;     // the handle's id: slot and generation
    uint64_t order = 0;  // start order; routines that wake in one phase resume in it
    Routine root;
    Routine::Handle leaf;  // the innermost coroutine, suspended at a wait
    Component* owner = nullptr;
    RoutineTask* next_of_owner = nullptr;  // the owner's routines, in start order
    RoutineTask* previous_of_owner = nullptr;
    WaitKind wait = WaitKind::None;
    uint32_t wait_epoch = 0;  // counts waits, so a queue entry of an earlier wait is skipped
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
    void StopAll(Component& owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const { return running_count_; }

    // Frame phases.
    void ResumeTimed();       // next frame, seconds, conditions, awaited routines
    void ResumeEndOfFrame();

    // Called by the awaiters.
    static RoutineScheduler& Current();
    void Suspend(Routine::Handle leaf, WaitKind kind, double deadline = 0.0,
                 std::function<bool()> predicate = {}, uint64_t awaited = 0);

private:
    // A task waiting in one of the queues, as it was when it began that wait.
    // Taking due entries reads only these; the task is read once, to resume it.
    struct Waiting {
        RoutineTask* task;
        uint32_t epoch;
        uint64_t order;
        uint64_t frame;  // when the wait began
        bool Current() const { return !task->finished && task->wait_epoch == epoch; }
    };
    struct Timer {
        double deadline;
        Waiting waiting;
        bool operator<(const Timer& other) const {
            return deadline != other.deadline ? deadline < other.deadline : waiting.order < other.waiting.order;
        }
    };
    // Timers by deadline. New ones gather unsorted and join the sorted run once a
    // frame, mostly by appending since waits mostly end later than those before them.
    struct TimerQueue {
        std::vector<Timer> sorted;
        size_t head = 0;  // timers before it have been taken
        std::vector<Timer> incoming;
        std::vector<Timer> merged;  // scratch, kept to reuse its storage
    };

    RoutineTask* Find(uint64_t id) const;
    RoutineTask& Acquire();
    void LinkToOwner(RoutineTask& task, Component& owner);
    void UnlinkFromOwner(RoutineTask& task);
    bool IsDue(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void AfterRun(RoutineTask& task);
    void End(RoutineTask& task, bool failed);
    void CollectDueTimers(TimerQueue& timers, double now);
    void CollectDueNextFrame();
    void CollectConditions();
    void ResumeInStartOrder();
    void Compact();

    World& world_;
    RoutineTask& Slot(size_t slot) const { return task_blocks_[slot / kTasksPerBlock][slot % kTasksPerBlock]; }

    // Tasks live in slots that are reused but never freed before the scheduler, so a
    // queue entry always points at a task; its epoch says whether it still applies.
    // Slots come in blocks, so tasks started together lie side by side.
    static constexpr size_t kTasksPerBlock = 256;
    std::vector<std::unique_ptr<RoutineTask[]>> task_blocks_;
    size_t slot_count_ = 0;
    std::vector<uint32_t> free_slots_;
    std::vector<uint32_t> released_slots_;  // ended while a phase ran; free once it is over
    std::vector<Waiting> next_frame_;
    std::vector<Waiting> conditions_;  // until, while and awaited routines: checked every frame
    std::vector<Waiting> end_of_frame_;
    TimerQueue game_timers_;
    TimerQueue real_timers_;
    std::vector<Waiting> due_;  // scratch of the resume phases, kept to reuse its storage
    size_t running_count_ = 0;
    uint64_t next_order_ = 1;
    uint64_t resuming_order_ = 0;  // the task a resume phase is at
    bool in_timed_phase_ = false;
    int iterating_ = 0;
};

}  // namespace engine
