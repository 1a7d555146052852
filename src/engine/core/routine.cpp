/*
 * Runs coroutines as tasks owned by components. Start takes a task slot, links it to its owner and
 * runs the body at once up to its first wait. Each wait goes through Suspend, which stores the
 * innermost coroutine and files a Waiting entry in the queue for its kind. ResumeTimed and
 * ResumeEndOfFrame move entries into due_, and ResumeInStartOrder resumes those that are due,
 * oldest start first. End destroys the frames and releases the slot; wait epochs let old queue
 * entries be skipped, and generations in the id make old handles miss.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <iterator>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child shares its parent's task, so a wait inside it parks the whole chain; returning its
    // handle starts it directly.
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void Routine::await_resume() const {
    // Rethrows the child's exception at the parent's co_await, so it can be caught there or travel
    // on to the root.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // A nested routine hands control back to the one awaiting it. The outermost one only marks its
    // task finished: its frame must stay until AfterRun has read the exception.
    if (promise.continuation) return promise.continuation;
    if (promise.task != nullptr) promise.task->finished = true;
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
    return id_ != 0 && World::HasCurrent() && World::Current().Routines().IsRunning(id_);
}

// An empty handle or a routine that has already ended, even by an exception, does not suspend the
// waiter; a failure during the wait ends the waiter too.
bool RoutineHandle::await_ready() const noexcept { return !IsRunning(); }

void RoutineHandle::await_suspend(Routine::Handle waiter) const noexcept {
    RoutineScheduler::Current().Suspend(waiter, WaitKind::Routine, 0.0, {}, id_);
}

void RoutineHandle::await_resume() const {}

void Seconds::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    // The deadline is absolute: waiting 0.5 s at time 10 gives 10.5.
    scheduler.Suspend(routine, WaitKind::GameSeconds, World::Current().GetTime().time + seconds);
}

void RealSeconds::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, WaitKind::RealSeconds, World::Current().GetTime().real_time + seconds);
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, WaitKind::EndOfFrame);
}

void Until::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, WaitKind::Until, 0.0, predicate);
}

void While::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler::Current().Suspend(routine, WaitKind::While, 0.0, predicate);
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed with their tasks, in slot order; nothing resumes any more.
    for (size_t slot = 0; slot < slot_count_; ++slot) Slot(slot).root = Routine();
    task_blocks_.clear();
}

RoutineScheduler& RoutineScheduler::Current() { return World::Current().Routines(); }

RoutineTask& RoutineScheduler::Acquire() {
    if (free_slots_.empty()) {
        // Tasks live in fixed blocks, so adding a block does not move them and the raw RoutineTask
        // pointers in queues, promises and owner lists stay valid.
        if (slot_count_ % kTasksPerBlock == 0) task_blocks_.push_back(std::make_unique<RoutineTask[]>(kTasksPerBlock));
        RoutineTask& task = Slot(slot_count_);
        // The low 32 bits hold slot + 1 and the high bits the generation: slot 0 starts as id 1
        // and becomes 0x100000001 on reuse. Id 0 is left for the empty handle.
        task.id = ++slot_count_;  // generation 0
        return task;
    }
    const uint32_t slot = free_slots_.back();
    free_slots_.pop_back();
    RoutineTask& task = Slot(slot);
    task.id += uint64_t{1} << 32;  // a new generation: handles of the slot's earlier task go stale
    // wait_epoch keeps its value across reuse, so queue entries of the slot's earlier task do not
    // match the new one's waits.
    task.finished = false;
    task.stop_requested = false;
    task.awaited_failed = false;
    return task;
}

RoutineTask* RoutineScheduler::Find(uint64_t id) const {
    const uint64_t slot = (id & 0xffffffffu) - 1;
    if (id == 0 || slot >= slot_count_) return nullptr;
    RoutineTask* task = &Slot(slot);
    return task->id == id ? task : nullptr;
}

void RoutineScheduler::LinkToOwner(RoutineTask& task, Component& owner) {
    task.owner = &owner;
    task.next_of_owner = nullptr;
    task.previous_of_owner = owner.last_routine_;
    if (owner.last_routine_ != nullptr) {
        owner.last_routine_->next_of_owner = &task;
    } else {
        owner.first_routine_ = &task;
    }
    owner.last_routine_ = &task;
}

// Leaves `next_of_owner` as it is, so a walk of the owner's list can step past it.
void RoutineScheduler::UnlinkFromOwner(RoutineTask& task) {
    // Clearing owner makes a second call do nothing: StopAll unlinks a running task, and End
    // unlinks it again later.
    Component* owner = std::exchange(task.owner, nullptr);
    if (owner == nullptr) return;
    (task.previous_of_owner != nullptr ? task.previous_of_owner->next_of_owner : owner->first_routine_) =
        task.next_of_owner;
    (task.next_of_owner != nullptr ? task.next_of_owner->previous_of_owner : owner->last_routine_) =
        task.previous_of_owner;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    SceneObject& object = owner.Object();
    if (object.IsDestroyRequested() || !object.ActiveInHierarchy()) {
        if (object.ActiveInHierarchy() || !object.IsDestroyRequested())
            Log::Error("Routine could not be started because the object '" + object.Name() + "' is inactive");
        return {};
    }
    RoutineTask& task = Acquire();
    task.order = next_order_++;
    task.root = std::move(routine);
    task.leaf = task.root.CoroutineHandle();
    task.leaf.promise().task = &task;
    LinkToOwner(task, owner);
    ++running_count_;
    const RoutineHandle handle(task.id);
    // A routine that never waits finishes inside this call, and the handle returned then already
    // reads as not running.
    Resume(task);
    return handle;
}

void RoutineScheduler::Suspend(Routine::Handle leaf, WaitKind kind, double deadline, std::function<bool()> predicate,
                               uint64_t awaited) {
    RoutineTask* task = leaf.promise().task;
    if (task == nullptr) return;
    task->leaf = leaf;
    task->wait = kind;
    task->deadline = deadline;
    task->wait_frame = world_.GetTime().frame_count;
    task->predicate = std::move(predicate);
    task->awaited = awaited;
    // The new epoch ties this entry to this wait, so entries from the task's earlier waits go out
    // of date.
    const Waiting waiting{task, ++task->wait_epoch, task->order, task->wait_frame};
    switch (kind) {
        case WaitKind::GameSeconds: game_timers_.incoming.push_back({deadline, waiting}); break;
        case WaitKind::RealSeconds: real_timers_.incoming.push_back({deadline, waiting}); break;
        case WaitKind::NextFrame: next_frame_.push_back(waiting); break;
        case WaitKind::EndOfFrame: end_of_frame_.push_back(waiting); break;
        case WaitKind::Routine:
            // Started during the timed phase: checked in it like every later task.
            if (in_timed_phase_ && task->order > resuming_order_) due_.push_back(waiting);
            // Kept here too, because the awaited routine may still be running when due_ reaches
            // the entry; later frames then check it again.
            conditions_.push_back(waiting);
            break;
        default: conditions_.push_back(waiting); break;
    }
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    if (task.awaited_failed) {
        // The awaited routine died of an exception, already logged: this waiter ends too.
        End(task, true);
        return;
    }
    // While running is above 0, Stop and StopAll only set stop_requested, since destroying a
    // coroutine that is executing is undefined behaviour.
    ++task.running;
    task.leaf.resume();
    --task.running;
    AfterRun(task);
}

void RoutineScheduler::AfterRun(RoutineTask& task) {
    if (task.running > 0) return;
    if (task.finished) {
        if (!task.root) return;  // already ended
        // The exception is reached through the root frame, which End destroys, so it is logged
        // first.
        const auto& exception = task.root.CoroutineHandle().promise().exception;
        bool failed = false;
        if (exception) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::exception& error) {
                Log::Error(error.what());
                failed = true;
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
                failed = true;
            }
        }
        End(task, failed);
    } else if (task.stop_requested) {
        End(task, false);
    }
}

void RoutineScheduler::End(RoutineTask& task, bool failed) {
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    ++task.wait_epoch;
    // Set before the frames go, so a local's destructor that calls Stop on this task returns early
    // instead of ending it twice.
    task.finished = true;
    UnlinkFromOwner(task);
    task.root = Routine();  // destroys the whole chain of frames
    --running_count_;
    // Not free yet: Compact offers the slot for reuse only when no walk or resume phase is under
    // way.
    released_slots_.push_back(static_cast<uint32_t>((task.id & 0xffffffffu) - 1));
    if (failed) {
        // Waiters are only marked here. Each ends in Resume on its own turn and marks its own
        // waiters, so a failure travels along a chain of waiting routines.
        for (const Waiting& waiting : conditions_)
            if (waiting.Current() && waiting.task->wait == WaitKind::Routine && waiting.task->awaited == task.id)
                waiting.task->awaited_failed = true;
    }
    Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const RoutineTask* task = Find(id);
    return task != nullptr && !task->finished;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineTask* task = Find(handle.Id());
    if (task == nullptr || task->finished) return;
    if (task->running > 0) {
        task->stop_requested = true;  // ends at its next wait
        return;
    }
    End(*task, false);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Slots of ended tasks are held back during the walk. A reused one would have next_of_owner
    // overwritten by LinkToOwner, and the loop could lose its place.
    ++iterating_;
    for (RoutineTask* task = owner.first_routine_; task != nullptr;) {
        RoutineTask* next = task->next_of_owner;
        if (task->running > 0) {
            task->stop_requested = true;
            UnlinkFromOwner(*task);  // the owner may be gone before the task ends
        } else if (!task->finished) {
            End(*task, false);
        }
        task = next;
    }
    --iterating_;
    Compact();
}

bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    const Time& time = world_.GetTime();
    // A timed wait lasts at least into the next frame, so even a wait of 0 seconds cannot resume
    // in the frame it began.
    const bool later_frame = task.wait_frame < time.frame_count;
    switch (task.wait) {
        case WaitKind::GameSeconds: return later_frame && time.time >= task.deadline;
        case WaitKind::RealSeconds: return later_frame && time.real_time >= task.deadline;
        case WaitKind::NextFrame: return later_frame;
        case WaitKind::Until:
        case WaitKind::While: {
            if (!later_frame) return false;
            bool holds = false;
            // When Guard returns false the routine stays waiting, and its predicate is asked again
            // in a later frame.
            if (!World::Guard([&] { holds = task.predicate(); })) return false;
            return task.wait == WaitKind::Until ? holds : !holds;
        }
        // No frame test here: a waiter of order 7 can resume in the frame where order 5 ends,
        // while one of order 3 was checked before that and goes on next frame.
        case WaitKind::Routine: return !IsRunning(task.awaited);
        case WaitKind::EndOfFrame: return true;
        default: return false;
    }
}

// Takes the timers at or past `now`; one that began this frame waits for the next.
void RoutineScheduler::CollectDueTimers(TimerQueue& timers, double now) {
    if (!timers.incoming.empty()) {
        if (!std::is_sorted(timers.incoming.begin(), timers.incoming.end()))
            std::sort(timers.incoming.begin(), timers.incoming.end());
        timers.sorted.erase(timers.sorted.begin(), timers.sorted.begin() + static_cast<std::ptrdiff_t>(timers.head));
        timers.head = 0;
        // Appending is enough when no new timer comes before the last pending one: 6 and 7 go
        // after 2 and 5, while 3 needs the merge.
        if (timers.sorted.empty() || !(timers.incoming.front() < timers.sorted.back())) {
            timers.sorted.insert(timers.sorted.end(), timers.incoming.begin(), timers.incoming.end());
        } else {
            timers.merged.clear();
            std::merge(timers.sorted.begin(), timers.sorted.end(), timers.incoming.begin(), timers.incoming.end(),
                       std::back_inserter(timers.merged));
            timers.sorted.swap(timers.merged);
        }
        timers.incoming.clear();
    }
    const uint64_t frame = world_.GetTime().frame_count;
    for (; timers.head < timers.sorted.size() && timers.sorted[timers.head].deadline <= now; ++timers.head) {
        const Timer& timer = timers.sorted[timers.head];
        if (timer.waiting.frame < frame) {
            due_.push_back(timer.waiting);
        } else {
            // head moves past this timer, so it is queued again or it would be lost.
            timers.incoming.push_back(timer);
        }
    }
}

void RoutineScheduler::CollectDueNextFrame() {
    const uint64_t frame = world_.GetTime().frame_count;
    std::erase_if(next_frame_, [&](const Waiting& waiting) {
        if (waiting.frame == frame) return false;
        due_.push_back(waiting);
        return true;
    });
}

// Conditions are checked in start order among the rest, so one may see what an
// earlier routine did this frame; the entry stays until its wait is over.
void RoutineScheduler::CollectConditions() {
    std::erase_if(conditions_, [](const Waiting& waiting) { return !waiting.Current(); });
    due_.insert(due_.end(), conditions_.begin(), conditions_.end());
}

void RoutineScheduler::ResumeInStartOrder() {
    auto by_order = [](const Waiting& a, const Waiting& b) { return a.order < b.order; };
    if (!std::is_sorted(due_.begin(), due_.end(), by_order)) std::sort(due_.begin(), due_.end(), by_order);
    constexpr size_t kAhead = 4;  // the task, then the routine frame it points at
    for (size_t i = 0; i < due_.size(); ++i) {
        if (i + 2 * kAhead < due_.size()) __builtin_prefetch(due_[i + 2 * kAhead].task);
        if (i + kAhead < due_.size()) __builtin_prefetch(due_[i + kAhead].task->leaf.address());
        // Copied because a resumed routine can push into due_ through Suspend, and growth would
        // leave a reference dangling.
        const Waiting waiting = due_[i];
        if (!waiting.Current() || waiting.task->running > 0) continue;
        resuming_order_ = waiting.task->order;
        if (IsDue(*waiting.task)) Resume(*waiting.task);
    }
    due_.clear();
}

void RoutineScheduler::ResumeTimed() {
    ++iterating_;
    in_timed_phase_ = true;
    const Time& time = world_.GetTime();
    CollectDueNextFrame();
    CollectDueTimers(game_timers_, time.time);
    CollectDueTimers(real_timers_, time.real_time);
    CollectConditions();
    ResumeInStartOrder();
    in_timed_phase_ = false;
    --iterating_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Only routines already waiting when the phase begins: one that waits for the
    // end of the frame again from here resumes at the next frame's end.
    ++iterating_;
    // due_ is empty between phases, so the swap also leaves end_of_frame_ empty for new waits.
    due_.swap(end_of_frame_);
    ResumeInStartOrder();
    --iterating_;
    Compact();
}

void RoutineScheduler::Compact() {
    // Phases and StopAll can nest, as when a resumed routine stops a component; only the outermost
    // one frees slots.
    if (iterating_ > 0) return;
    free_slots_.insert(free_slots_.end(), released_slots_.begin(), released_slots_.end());
    released_slots_.clear();
}

}  // namespace engine
