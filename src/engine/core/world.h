#pragma once
// The world: every live scene object, the lifecycle, routines, time and the
// frame loop. One world is current per process (tests make their own).
//
// Frame order (Step):
//   1. input is read (services)
//   2. physics steps at the fixed step, scaled by the time scale (none at 0);
//      each: OnPhysicsStep, simulate, trigger and collision events (services)
//   3. pending OnStart calls
//   4. OnFrame in execution order
//   5. routines waiting for the next frame, seconds, a condition or a routine
//   6. animation and other per-frame services
//   7. OnLateFrame
//   8. drawing (services)
//   9. routines waiting for the end of the frame
//  10. deferred destroys
//  11. end-of-frame services (a requested scene load happens here)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

// An engine service (physics, audio, input, drawing...) hooked into the frame.
// An entity, so that it can own event subscriptions like a component.
class WorldService : public Entity {
public:
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*step*/) {}
    virtual void OnAnimate() {}
    virtual void OnRender() {}
    virtual void OnEndFrame() {}
};

namespace detail {
int NextServiceSlot();
// A small number per service type, so a world finds a service by indexing.
template <class T>
int ServiceSlot() {
    static const int slot = NextServiceSlot();
    return slot;
}
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An inactive object outside every scene, used as a copy source.
    SceneObject& CreateTemplate(std::string name);
    // Objects created between Begin and End get their OnCreate / OnEnable as one
    // batch at End, in execution order (scene loads, Instantiate).
    void BeginConstruction();
    void EndConstruction();

    Ref<SceneObject> Instantiate(const SceneObject& original);
    Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
    // Under a parent: at the original's local pose, or at its world pose when keep_world_pose.
    Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent, bool keep_world_pose = false);

    // Deferred to the end of the frame; the delay counts in game time. Empty or
    // already destroyed targets are ignored.
    void Destroy(SceneObject* object, float delay_seconds = 0.0f);
    void Destroy(Component* component, float delay_seconds = 0.0f);
    // Kept across scene loads, with its children.
    void KeepAcrossLoads(SceneObject& object);

    // Scenes: objects created while a scene is current belong to it.
    int CurrentSceneId() const { return current_scene_id_; }
    void SetCurrentSceneId(int id) { current_scene_id_ = id; }
    // Destroys at once every object of every scene but the kept ones.
    void UnloadSceneObjects();

    // Lookups (active objects only, unless said otherwise).
    Ref<SceneObject> FindByName(std::string_view name) const;
    Ref<SceneObject> FindWithTag(std::string_view tag) const;
    std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType(bool include_inactive = false) const {
        std::vector<Ref<T>> found;
        for (const auto& object : objects_)
            if (Findable(*object, include_inactive))
                internal::RawLookup::ForEach<T>(*object, [&](T& typed) { found.emplace_back(typed); });
        return found;
    }
    template <class T>
    Ref<T> FindObjectOfType(bool include_inactive = false) const {
        for (const auto& object : objects_)
            if (Findable(*object, include_inactive))
                if (T* typed = internal::RawLookup::First<T>(*object)) return Ref<T>(typed);
        return {};
    }
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    // The frame.
    void Step(float unscaled_delta);
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    RoutineScheduler& Routines() { return *routines_; }

    // Services, called in the order they were added. A second service of one
    // type runs too, but GetService keeps giving the first.
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& added = *service;
        const auto slot = static_cast<size_t>(detail::ServiceSlot<T>());
        if (slot >= service_slots_.size()) service_slots_.resize(slot + 1, nullptr);
        if (service_slots_[slot] == nullptr) service_slots_[slot] = &added;
        services_.push_back(std::move(service));
        return added;
    }
    // Constant time; null when the world has none.
    template <class T>
    T* GetService() const {
        const auto slot = static_cast<size_t>(detail::ServiceSlot<T>());
        return slot < service_slots_.size() ? static_cast<T*>(service_slots_[slot]) : nullptr;
    }

    // Runs a callback, logging and containing whatever it throws.
    template <class F>
    static bool Guard(F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& error) {
            LogFailure(error.what());
        } catch (...) {
            LogFailure("unknown exception");
        }
        return false;
    }
    static void LogFailure(const char* what);

    // Called by components and objects.
    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void OnActiveChanged(SceneObject& object);
    void OnParentChanged(SceneObject& object);

private:
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double deadline;
    };

    // The live components of one callback (a FrameCallback bit) in execution order;
    // safe to change while iterating. An entry keeps its key when its component
    // leaves, so the list stays searchable until the holes are swept once, after
    // the next phase.
    class OrderedList {
    public:
        explicit OrderedList(uint8_t bit) : bit_(bit) {}
        uint8_t Bit() const { return bit_; }
        void Add(Component* component);
        void Remove(Component* component);
        // Between these, removals outside a phase wait and leave in one sweep, so
        // destroying many components costs no search each.
        void BeginRemovals() { ++batching_; }
        void EndRemovals();
        template <class F>
        void ForEach(F&& call) {
            ++iterating_;
            for (size_t i = 0; i < items_.size(); ++i) {
                // Components lie apart in memory: asking for a few ahead hides the wait for each.
                if (i + kFetchAhead < items_.size()) __builtin_prefetch(items_[i + kFetchAhead].component);
                if (Component* component = items_[i].component) call(*component);
            }
            --iterating_;
            if (iterating_ == 0) Flush();
        }

    private:
        static constexpr size_t kFetchAhead = 8;
        struct Entry {
            uint64_t key;
            Component* component;  // empty once removed
        };
        void Insert(Component* component);
        std::vector<Entry>::iterator Empty(std::vector<Entry>::iterator from, const Entry& gone);
        void Flush();
        std::vector<Entry> items_;
        std::vector<Component*> added_;
        std::vector<Entry> removed_;  // waiting for EndRemovals
        uint8_t bit_;
        int iterating_ = 0;
        int batching_ = 0;
        bool has_holes_ = false;   // emptied entries
        bool has_stale_ = false;  // entries of components that left during a phase
    };

    bool Findable(const SceneObject& object, bool include_inactive) const;
    bool ComputeActive(const SceneObject& object) const;
    void RefreshActivity(SceneObject& root);
    void CollectActivityChanges(SceneObject& object, std::vector<Component*>& turned_on,
                                std::vector<SceneObject*>& turned_off);
    void Deactivate(const std::vector<SceneObject*>& objects);
    void ActivateComponents(std::vector<Component*>& components);
    void Enable(Component& component);
    void Disable(Component& component);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunDeferredDestroys();
    void DestroyNow(const std::vector<SceneObject*>& roots);
    void CollectTree(SceneObject& object, std::vector<SceneObject*>& out);
    void CollectDying(SceneObject& object, std::vector<SceneObject*>& out);
    template <class Objects>  // of SceneObject* or owning pointers
    static void FetchAhead(const Objects& objects, size_t at);
    void EraseDying(const std::vector<SceneObject*>& dying);
    void DestroyComponentNow(Component& component);
    void EraseDestroyed();
    SceneObject& CloneTree(const SceneObject& original, Transform* parent);

    Time time_;
    double physics_accumulator_ = 0.0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> service_slots_;  // by detail::ServiceSlot
    std::unique_ptr<RoutineScheduler> routines_;
    OrderedList physics_list_{kCallsPhysicsStep};
    OrderedList frame_list_{kCallsFrame};
    OrderedList late_list_{kCallsLateFrame};
    std::vector<Component*> pending_starts_;
    std::vector<PendingDestroy> pending_destroys_;
    std::vector<SceneObject*> constructed_;
    int construction_depth_ = 0;
    int current_scene_id_ = 0;
    uint64_t next_sequence_ = 1;
    bool has_destroyed_ = false;
    World* previous_ = nullptr;
};

// Shorthands for game code on the current world.
inline Time& GameTime() { return World::Current().GetTime(); }
inline void Destroy(SceneObject* object, float delay_seconds = 0.0f) { World::Current().Destroy(object, delay_seconds); }
inline void Destroy(Component* component, float delay_seconds = 0.0f) {
    World::Current().Destroy(component, delay_seconds);
}
template <class T>
void Destroy(const Ref<T>& target, float delay_seconds = 0.0f) {
    if (T* pointer = target.Get()) World::Current().Destroy(pointer, delay_seconds);
}

}  // namespace engine
