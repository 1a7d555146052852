#pragma once
// The physics of a world: one PhysicsWorld whose bodies live and die with
// their collider components (so a scene unload removes that scene's bodies and
// kept objects keep theirs). Each fixed step it
//   1. pushes colliders whose transforms moved into the world (static ones are
//      teleported, kinematic ones moved so they push and carry, dynamic ones
//      and characters teleported) and applies changed component fields,
//   2. steps the simulation,
//   3. writes dynamic bodies and characters back to their transforms,
//   4. delivers joint breaks, then trigger enter / stay / exit and collision
//      enter to the enabled components of the active objects on both sides.
// Trigger rules: an overlap counts when at least one side has a Rigidbody or
// is a CharacterController; enter when it begins (also on the first step, after
// a teleport and when a side is enabled with the other inside); stay once per
// step; exit when it ends or the other side is destroyed (delivered while it is
// being destroyed); switching a collider or its object off raises nothing.
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

class CharacterController;
class Collider;
class BodyJoint;
class Rigidbody;

class PhysicsService final : public WorldService {
public:
    PhysicsService();
    ~PhysicsService() override;

    // The current world's service; null when it has none.
    static PhysicsService* Find() { return World::HasCurrent() ? World::Current().GetService<PhysicsService>() : nullptr; }

    PhysicsWorld& Simulation() { return world_; }
    const PhysicsWorld& Simulation() const { return world_; }
    // The collider owning a body; null for bodies made outside the components.
    Collider* ColliderOf(BodyId body) const;

    void OnFixedStep(float step) override;
    void SyncTransforms();

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    int OverlapCount(const SceneObject& a, const SceneObject& b) const;

    // Called by the components.
    void EnableCollider(Collider& collider);
    void DisableCollider(Collider& collider);
    // From OnDestroy (with_exits) or the destructor (without).
    void ForgetCollider(Collider& collider, bool with_exits);
    void RigidbodiesChanged() { resolve_modes_ = true; }
    void ForgetRigidbody(Rigidbody& rigidbody);
    void AddJoint(BodyJoint& joint);
    void RemoveJoint(BodyJoint& joint);
    uint32_t MoveCharacter(CharacterController& character, const Vector3& displacement);
    // Puts the character's capsule where its transform is, now.
    void PlaceCharacter(CharacterController& character);

private:
    struct RemovedPair {
        uint64_t key = 0;
        uint32_t disabled_slot = 0;
    };
    enum class Contact { Enter, Stay, Exit };

    uint32_t EnsureSlot(Collider& collider);
    // `primary`: the collider is its rigid body's own body.
    ColliderMode ResolveMode(const Collider& collider, bool* primary = nullptr) const;
    void CreateBody(Collider& collider);
    void DestroyBody(Collider& collider);
    // `teleport` moves kinematic bodies without pushing (after an enable).
    void SyncCollider(Collider& collider, bool teleport);
    bool KinematicFlagChanged(const Collider& collider) const;
    void SyncRigidbody(Collider& collider);
    void SyncJoints();
    void CreateJoint(BodyJoint& joint);
    void WriteBack();
    void DeliverJointBreaks(const PhysicsEvents& events);
    void DeliverTriggers(const PhysicsEvents& events);
    void DeliverCollisions(const PhysicsEvents& events);
    void DeliverCharacterHits(CharacterController& character, const Vector3& displacement,
                              const std::vector<CharacterHit>& hits);
    void DeliverTrigger(Contact contact, uint32_t trigger_slot, uint32_t other_slot);
    Collider* Live(uint32_t slot) const;
    uint32_t SlotOf(BodyId body) const;
    void ApplyIgnores(Collider& collider);

    PhysicsWorld world_{};
    std::vector<Collider*> colliders_;  // by slot; null when free
    std::vector<uint32_t> free_slots_;
    std::vector<uint32_t> slot_of_body_;  // by body index
    std::vector<BodyJoint*> joints_;
    std::unordered_set<uint64_t> ignored_pairs_;  // slot pairs, lower slot first
    std::vector<uint64_t> trigger_pairs_;         // sorted (trigger slot, other slot) overlapping now
    std::vector<RemovedPair> removed_pairs_;      // dropped by a disable since the last step
    // Kept between steps so that delivery allocates nothing once they have grown.
    std::vector<uint64_t> pair_scratch_;
    std::vector<std::pair<Contact, uint64_t>> contact_changes_;
    std::vector<Ref<Component>> receivers_;  // a stack: a callback may deliver again
    bool resolve_modes_ = false;
};

}  // namespace engine
