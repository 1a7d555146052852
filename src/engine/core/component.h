#pragma once
// Components: the behaviour attached to scene objects. Lifecycle, per component:
// OnCreate (object first active; inside Instantiate and scene load, after the
// auto-save restored fields) -> OnEnable (each time it becomes enabled and
// active) -> OnStart (once, before its first OnFrame) -> OnFrame / OnPhysicsStep /
// OnLateFrame -> OnDisable -> OnDestroy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/block_storage.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;
template <class T>
class Describer;

class Component : public Entity {
public:
    Component();
    ~Component() override;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    static void Describe(Describer<Component>& d);

    // Components of one class lie side by side, so the per-callback lists walk memory in order.
    static void* operator new(std::size_t size) { return block_storage::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { block_storage::Free(memory, size); }

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    // Routines owned by this component; they end when it is destroyed or its
    // object stops being active (not when only the component is disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    Ref<T> GetComponent() const;

    // Lifecycle.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events, delivered after a physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // A character controller on this object ran into a collider while moving.
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Order key: class priority, then creation order (scene order for loaded scenes).
    uint64_t OrderKey() const { return order_key_; }
    bool Created() const { return created_; }
    bool Started() const { return started_; }

protected:
    // Engine components that take no lifecycle calls (the transform) say so.
    void SetReceivesCallbacks(bool receives) { receives_callbacks_ = receives; }

private:
    friend class World;
    friend class SceneObject;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    uint64_t order_key_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool receives_callbacks_ = true;
    bool pending_start_ = false;
    uint8_t listed_ = 0;  // bits of the world's execution-order lists it is in
    RoutineTask* first_routine_ = nullptr;  // the routines it owns, in start order
    RoutineTask* last_routine_ = nullptr;
};

}  // namespace engine
