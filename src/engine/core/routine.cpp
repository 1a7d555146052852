#include "engine/core/routine.h"

#include <algorithm>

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
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.task != nullptr) promise.task->finished = true;
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
    return id_ != 0 && World::HasCurrent() && World::Current().Routines().IsRunning(id_);
}

bool RoutineHandle::await_ready() const noexcept { return !IsRunning(); }

void RoutineHandle::await_suspend(Routine::Handle waiter) const noexcept {
    RoutineScheduler::Current().Suspend(waiter, WaitKind::Routine, 0.0, {}, id_);
}

void RoutineHandle::await_resume() const {}

void Seconds::await_suspend(Routine::Handle routine) const noexcept {
    RoutineScheduler& scheduler = RoutineScheduler::Current();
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
    // Frames are destroyed with their tasks; nothing resumes any more.
    tasks_.clear();
}

RoutineScheduler& RoutineScheduler::Current() { return World::Current().Routines(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    SceneObject& object = owner.Object();
    if (object.IsDestroyRequested() || !object.ActiveInHierarchy()) {
        if (object.ActiveInHierarchy() || !object.IsDestroyRequested())
            Log::Error("Routine could not be started because the object '" + object.Name() + "' is inactive");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = next_id_++;
    task->owner = &owner;
    task->root = std::move(routine);
    task->leaf = task->root.CoroutineHandle();
    task->leaf.promise().task = task.get();
    RoutineTask& started = *task;
    tasks_.push_back(std::move(task));
    const RoutineHandle handle(started.id);
    Resume(started);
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
    if (kind == WaitKind::Routine) ++handle_waiters_;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.wait == WaitKind::Routine) --handle_waiters_;
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    if (task.awaited_failed) {
        // The awaited routine died of an exception, already logged: this waiter ends too.
        End(task, true);
        return;
    }
    ++task.running;
    task.leaf.resume();
    --task.running;
    AfterRun(task);
}

void RoutineScheduler::AfterRun(RoutineTask& task) {
    if (task.running > 0) return;
    if (task.finished) {
        if (!task.root) return;  // already ended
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
    if (task.wait == WaitKind::Routine) --handle_waiters_;
    task.wait = WaitKind::None;
    task.finished = true;
    task.root = Routine();  // destroys the whole chain of frames
    has_holes_ = true;
    if (handle_waiters_ > 0) {
        for (auto& other : tasks_)
            if (!other->finished && other->wait == WaitKind::Routine && other->awaited == task.id)
                other->awaited_failed = failed;
    }
    Compact();
}

RoutineTask* RoutineScheduler::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                               [](const std::unique_ptr<RoutineTask>& t, uint64_t value) { return t->id < value; });
    return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const RoutineTask* task = Find(id);
    return task != nullptr && !task->finished;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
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

void RoutineScheduler::StopAll(const Component& owner) {
    ++iterating_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->owner != &owner || task->finished) continue;
        if (task->running > 0) {
            task->stop_requested = true;
        } else {
            End(*task, false);
        }
    }
    --iterating_;
    Compact();
}

bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    const Time& time = world_.GetTime();
    const bool later_frame = task.wait_frame < time.frame_count;
    switch (task.wait) {
        case WaitKind::GameSeconds: return later_frame && time.time >= task.deadline;
        case WaitKind::RealSeconds: return later_frame && time.real_time >= task.deadline;
        case WaitKind::NextFrame: return later_frame;
        case WaitKind::Until:
        case WaitKind::While: {
            if (!later_frame) return false;
            bool holds = false;
            if (!World::Guard([&] { holds = task.predicate(); })) return false;
            return task.wait == WaitKind::Until ? holds : !holds;
        }
        case WaitKind::Routine: return !IsRunning(task.awaited);
        default: return false;
    }
}

void RoutineScheduler::ResumeTimed() {
    ++iterating_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->finished || task->running > 0) continue;
        if (task->wait == WaitKind::None || task->wait == WaitKind::EndOfFrame) continue;
        if (IsDue(*task)) Resume(*task);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Only routines already waiting when the phase begins: one that waits for the
    // end of the frame again from here resumes at the next frame's end.
    std::vector<uint64_t> due;
    for (const auto& task : tasks_)
        if (!task->finished && task->wait == WaitKind::EndOfFrame && task->running == 0) due.push_back(task->id);
    ++iterating_;
    for (uint64_t id : due)
        if (RoutineTask* task = Find(id); task && task->wait == WaitKind::EndOfFrame) Resume(*task);
    --iterating_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0 || !has_holes_) return;
    std::erase_if(tasks_, [](const auto& t) { return t->finished && t->running == 0; });
    has_holes_ = false;
}

}  // namespace engine
