// Registration of the physics components and the fixed step. Event delivery
// is in physics_event_delivery.cpp.
#include "engine/physics/physics_service.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/body_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The smaller slot goes into the upper half, so both orders give one key: (7, 3) and (3, 7) become
// 3 << 32 | 7.
uint64_t SlotPair(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
uint32_t PairFirst(uint64_t key) { return uint32_t(key >> 32); }
uint32_t PairSecond(uint64_t key) { return uint32_t(key & 0xFFFFFFFFu); }

BodyType TypeOf(ColliderMode mode) {
    switch (mode) {
        case ColliderMode::Dynamic: return BodyType::Dynamic;
        case ColliderMode::Kinematic: return BodyType::Kinematic;
        // Characters would land here too, but CreateBody builds them from a CharacterDesc and does
        // not ask for a BodyType.
        default: return BodyType::Static;
    }
}

}  // namespace

PhysicsService::PhysicsService() = default;

PhysicsService::~PhysicsService() {
    // Colliders may outlive the service, so their back pointers are cleared to keep them from
    // calling into a destroyed object.
    for (Collider* collider : colliders_)
        if (collider != nullptr) collider->service_ = nullptr;
}

// --- lookups ----------------------------------------------------------------

uint32_t PhysicsService::SlotOf(BodyId body) const {
    if (!body || body.index >= slot_of_body_.size()) return UINT32_MAX;
    // Entries hold slot + 1, which leaves 0 free to mean that no collider owns the body index.
    const uint32_t stored = slot_of_body_[body.index];
    if (stored == 0) return UINT32_MAX;
    const Collider* collider = colliders_[stored - 1];
    // The index alone proves nothing once a body is gone, so the collider must still hold this
    // very id.
    return collider != nullptr && collider->body_ == body ? stored - 1 : UINT32_MAX;
}

Collider* PhysicsService::ColliderOf(BodyId body) const {
    const uint32_t slot = SlotOf(body);
    return slot == UINT32_MAX ? nullptr : colliders_[slot];
}

// Gives null for a slot that is out of range, free, or held by a collider that is inactive or
// disabled.
Collider* PhysicsService::Live(uint32_t slot) const {
    if (slot >= colliders_.size()) return nullptr;
    Collider* collider = colliders_[slot];
    return collider != nullptr && collider->IsActiveAndEnabled() ? collider : nullptr;
}

// --- colliders --------------------------------------------------------------

uint32_t PhysicsService::EnsureSlot(Collider& collider) {
    // Calling this again is harmless: a collider keeps its slot until ForgetCollider releases it.
    if (collider.service_ == this) return collider.slot_;
    uint32_t slot;
    // Slots are reused but not moved, because the trigger and ignore pairs and the bodies'
    // user_data refer to colliders by slot.
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
        colliders_[slot] = &collider;
    } else {
        slot = static_cast<uint32_t>(colliders_.size());
        colliders_.push_back(&collider);
    }
    collider.service_ = this;
    collider.slot_ = slot;
    return slot;
}

// Derives the mode from the current components and changes nothing. `primary` is optional and
// tells whether this collider is the one standing for its object's Rigidbody.
ColliderMode PhysicsService::ResolveMode(const Collider& collider, bool* primary) const {
    if (primary != nullptr) *primary = false;
    // Tested first, so a character stays a character even on an object that has a Rigidbody.
    if (dynamic_cast<const CharacterController*>(&collider) != nullptr) return ColliderMode::Character;
    const SceneObject& object = collider.Object();
    // A disabled Rigidbody counts as absent, and the search goes on with the parents.
    if (const auto own = object.GetComponent<Rigidbody>(); own && own->Enabled()) {
        // The first enabled collider of the object is the rigid body itself.
        Ref<Collider> first;
        for (const auto& candidate : object.GetComponents<Collider>()) {
            if (candidate->Enabled() && dynamic_cast<const CharacterController*>(candidate.Get()) == nullptr) {
                first = candidate;
                break;
            }
        }
        // Further colliders of the object follow the first one: of two boxes on one Rigidbody, the
        // second becomes kinematic.
        if (first != &collider) return ColliderMode::Kinematic;
        if (primary != nullptr) *primary = true;
        // Triangle meshes are never simulated.
        const bool mesh = dynamic_cast<const MeshCollider*>(&collider) != nullptr;
        return own->is_kinematic || mesh ? ColliderMode::Kinematic : ColliderMode::Dynamic;
    }
    // A collider below an enabled Rigidbody is moved by its parent's transform, so it is kinematic
    // and not static.
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (const auto parent = t->Object().GetComponent<Rigidbody>(); parent && parent->Enabled())
            return ColliderMode::Kinematic;
    }
    return ColliderMode::Static;
}

// Needs a slot from EnsureSlot and no current body, so callers run DestroyBody first where one may
// exist. It records what the body was built from, and SyncCollider compares against those records.
void PhysicsService::CreateBody(Collider& collider) {
    const Transform& transform = collider.GetTransform();
    const SceneObject& object = collider.Object();
    const uint32_t slot = collider.slot_;
    bool primary = false;
    collider.mode_ = ResolveMode(collider, &primary);
    // Recorded before creation is tried, so a refused shape is not retried on every step but when
    // its key changes.
    collider.built_key_ = collider.ShapeKey();
    collider.built_layer_ = static_cast<uint32_t>(object.Layer());
    collider.built_excluded_ = static_cast<uint32_t>(collider.exclude_layers);
    collider.built_trigger_ = collider.is_trigger;
    // The body starts at this pose, so the next sync does not take it for a move.
    collider.synced_position_ = transform.Position();
    collider.synced_rotation_ = transform.Rotation();
    Rigidbody* rigidbody = collider.mode_ == ColliderMode::Character ? nullptr : collider.AttachedRigidbody().Get();

    if (auto* character = dynamic_cast<CharacterController*>(&collider)) {
        CharacterDesc desc;
        desc.position = collider.BodyPosition();
        desc.radius = character->ScaledRadius();
        desc.height = character->ScaledHeight();
        desc.step_offset = character->step_offset;
        desc.slope_limit = character->slope_limit;
        desc.skin_width = character->skin_width;
        desc.layer = collider.built_layer_;
        desc.excluded_layers = collider.built_excluded_;
        desc.user_data = slot;
        collider.body_ = world_.CreateCharacter(desc);
    } else {
        BodyDesc desc;
        desc.shape = collider.BuildShape();
        desc.type = TypeOf(collider.mode_);
        desc.position = collider.BodyPosition();
        desc.rotation = collider.BodyRotation();
        desc.layer = collider.built_layer_;
        desc.excluded_layers = collider.built_excluded_;
        desc.is_trigger = collider.is_trigger;
        // The slot travels with the body, and queries hand it back as the hit's user_data.
        desc.user_data = slot;
        if (collider.mode_ == ColliderMode::Dynamic) {
            // Dynamic mode is given just to a collider whose own object has an enabled Rigidbody,
            // so the pointer is set here.
            desc.motion = rigidbody->settings;
            desc.freeze_rotation = rigidbody->FreezesRotation();
        }
        collider.body_ = world_.CreateBody(desc);
    }
    if (!collider.body_) {
        Log::Error("Physics: " + collider.Type().name + " on '" + object.Name() +
                   "' has no body: its shape or pose was refused");
        // Everything below needs a valid body. The collider keeps its slot and an empty body_,
        // which SyncCollider takes as the sign to retry.
        return;
    }
    // The table is indexed by body and grows on demand; new entries are 0, meaning no collider.
    if (collider.body_.index >= slot_of_body_.size()) slot_of_body_.resize(collider.body_.index + 1, 0);
    slot_of_body_[collider.body_.index] = slot + 1;

    // Set for kinematic bodies too, since KinematicFlagChanged uses it to find the collider whose
    // mode follows is_kinematic.
    if (primary) rigidbody->body_collider_ = &collider;
    if (collider.mode_ == ColliderMode::Dynamic) {
        rigidbody->applied_settings_ = rigidbody->settings;
        rigidbody->applied_freeze_ = rigidbody->FreezesRotation();
        // Velocities held in the pending fields are handed over once and then cleared, so that a
        // later rebuild does not apply them again.
        world_.SetLinearVelocity(collider.body_, rigidbody->pending_velocity_);
        world_.SetAngularVelocity(collider.body_, rigidbody->pending_angular_velocity_);
        rigidbody->pending_velocity_ = rigidbody->pending_angular_velocity_ = Vector3(0.0f);
    } else if (!primary && rigidbody != nullptr) {
        // A collider following a rigid body must not push that body.
        const Collider* owner = rigidbody->body_collider_;
        if (owner != nullptr && owner != &collider && owner->body_)
            world_.IgnoreCollision(collider.body_, owner->body_);
    }
    // Ignored pairs are stored by slot and outlive the body, so each new body has to be given them
    // again.
    ApplyIgnores(collider);
}

// Does nothing without a body, so it can be called before any rebuild. The slot and the ignored
// pairs stay.
void PhysicsService::DestroyBody(Collider& collider) {
    if (!collider.body_) return;
    // Cleared while the id is still known, so a body that later takes this index is not mapped to
    // the old collider.
    if (collider.body_.index < slot_of_body_.size()) slot_of_body_[collider.body_.index] = 0;
    world_.DestroyBody(collider.body_);
    collider.body_ = {};
    // Other colliders of the same Rigidbody leave the pointer alone, as it names the primary one.
    if (const auto rigidbody = collider.AttachedRigidbody(); rigidbody && rigidbody->body_collider_ == &collider)
        rigidbody->body_collider_ = nullptr;
}

void PhysicsService::ApplyIgnores(Collider& collider) {
    for (uint64_t key : ignored_pairs_) {
        const uint32_t a = PairFirst(key);
        const uint32_t b = PairSecond(key);
        if (a != collider.slot_ && b != collider.slot_) continue;
        const Collider* other = colliders_[a == collider.slot_ ? b : a];
        // A partner without a body is skipped; the pair is applied when that partner's own body is
        // created and it runs this loop.
        if (other != nullptr && other->body_) world_.IgnoreCollision(collider.body_, other->body_);
    }
}

void PhysicsService::EnableCollider(Collider& collider) {
    EnsureSlot(collider);
    // A body kept from the last disable is reused if its mode and shape still match, which avoids
    // a rebuild.
    if (collider.body_ && ResolveMode(collider) == collider.mode_ &&
        collider.ShapeKey() == collider.built_key_) {
        world_.SetEnabled(collider.body_, true);
        // The collider may have moved while disabled, so it is put at its new pose directly
        // instead of being moved there as a kinematic body.
        SyncCollider(collider, true);
        return;
    }
    DestroyBody(collider);
    CreateBody(collider);
    // A rigid body's second collider may have been its body until now.
    if (collider.mode_ != ColliderMode::Static) resolve_modes_ = true;
}

// The body is switched off but kept, so EnableCollider can bring it back.
void PhysicsService::DisableCollider(Collider& collider) {
    if (collider.body_) world_.SetEnabled(collider.body_, false);
    const uint32_t slot = collider.slot_;
    std::erase_if(trigger_pairs_, [&](uint64_t key) {
        if (PairFirst(key) != slot && PairSecond(key) != slot) return false;
        // Ended pairs are set aside with the slot that caused the end, so a destroy that follows
        // can still deliver their exits.
        removed_pairs_.push_back({key, slot});
        return true;
    });
    // Another collider on the object may have to become the rigid body now.
    if (collider.mode_ == ColliderMode::Dynamic) resolve_modes_ = true;
}

// Order matters: exits go out while the slot and body still exist, the pairs are erased next, and
// the slot is released last.
void PhysicsService::ForgetCollider(Collider& collider, bool with_exits) {
    if (collider.service_ != this) return;
    const uint32_t slot = collider.slot_;
    // Pairs it was in, including those its own disable (just before a destroy) set aside.
    std::vector<uint64_t> ended;
    std::erase_if(trigger_pairs_, [&](uint64_t key) {
        if (PairFirst(key) != slot && PairSecond(key) != slot) return false;
        ended.push_back(key);
        return true;
    });
    std::erase_if(removed_pairs_, [&](const RemovedPair& pair) {
        if (PairFirst(pair.key) != slot && PairSecond(pair.key) != slot) return false;
        // An exit is taken over just for pairs this collider ended itself. Pairs its partner ended
        // are dropped from the list without one.
        if (pair.disabled_slot == slot) ended.push_back(pair.key);
        return true;
    });
    // The keys sit in a local list, so the pair sets may change while the exits are delivered.
    if (with_exits)
        for (uint64_t key : ended) DeliverTrigger(Contact::Exit, PairFirst(key), PairSecond(key));

    // Must happen before the slot is freed, or the next collider given this slot would inherit the
    // ignored pairs.
    std::erase_if(ignored_pairs_, [&](uint64_t key) { return PairFirst(key) == slot || PairSecond(key) == slot; });
    if (collider.mode_ == ColliderMode::Dynamic) resolve_modes_ = true;
    DestroyBody(collider);
    colliders_[slot] = nullptr;
    free_slots_.push_back(slot);
    // Marks the collider as unknown, so a later EnsureSlot gives it a new slot.
    collider.service_ = nullptr;
}

void PhysicsService::ForgetRigidbody(Rigidbody& rigidbody) {
    // Its collider turns static on the next step, which also removes its joints.
    rigidbody.body_collider_ = nullptr;
    resolve_modes_ = true;
}

// --- per-step sync ----------------------------------------------------------

bool PhysicsService::KinematicFlagChanged(const Collider& collider) const {
    // Static bodies and characters do not depend on is_kinematic, so they leave before the lookup.
    if (collider.mode_ != ColliderMode::Kinematic && collider.mode_ != ColliderMode::Dynamic) return false;
    // Every collider, every step: the raw lookup spares a handle resolve per access.
    const Rigidbody* rigidbody = internal::RawLookup::First<Rigidbody>(collider.Object());
    // Followers stay kinematic whatever the flag says, so the primary collider alone is compared.
    // A mesh with is_kinematic off gives true on every step, but ResolveMode then returns the same
    // mode and nothing is rebuilt.
    return rigidbody != nullptr && rigidbody->body_collider_ == &collider &&
           rigidbody->is_kinematic != (collider.mode_ == ColliderMode::Kinematic);
}

// Brings the body in line with its components and writes only what differs from the recorded
// values. `teleport` sets a changed pose directly in every mode.
void PhysicsService::SyncCollider(Collider& collider, bool teleport) {
    if (!collider.body_) {
        if (collider.ShapeKey() != collider.built_key_) CreateBody(collider);  // a refused shape, retried when it changes
        return;
    }
    // ResolveMode searches components and parents, so it runs only when a change was announced or
    // the flag differs. A new mode or shape needs a new body.
    if (((resolve_modes_ || KinematicFlagChanged(collider)) && ResolveMode(collider) != collider.mode_) ||
        collider.ShapeKey() != collider.built_key_) {
        DestroyBody(collider);
        CreateBody(collider);
        // The rebuild has read the current pose, layer and settings, so there is nothing left to
        // sync.
        return;
    }
    const BodyId body = collider.body_;
    const auto layer = static_cast<uint32_t>(collider.Object().Layer());
    // The assignment inside the call updates the record, so the next step sees no difference. The
    // same form is used for the values below.
    if (layer != collider.built_layer_) world_.SetLayer(body, collider.built_layer_ = layer);
    const auto excluded = static_cast<uint32_t>(collider.exclude_layers);
    if (excluded != collider.built_excluded_) world_.SetExcludedLayers(body, collider.built_excluded_ = excluded);
    if (collider.mode_ != ColliderMode::Character && collider.is_trigger != collider.built_trigger_)
        world_.SetTrigger(body, collider.built_trigger_ = collider.is_trigger);

    const Transform& transform = collider.GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // Compared with the last pose exchanged with the body. WriteBack stores its own results there,
    // so what shows up here is a move made by someone else.
    if (position != collider.synced_position_ || rotation != collider.synced_rotation_) {
        collider.synced_position_ = position;
        collider.synced_rotation_ = rotation;
        // A teleport borrows the Static case to reach SetPose in the default branch, where dynamic
        // bodies go as well.
        switch (teleport ? ColliderMode::Static : collider.mode_) {
            case ColliderMode::Kinematic:
                world_.MoveKinematic(body, collider.BodyPosition(), collider.BodyRotation());
                break;
            // Characters take a position alone; the rotation of the transform is not passed on.
            case ColliderMode::Character: world_.SetPosition(body, collider.BodyPosition()); break;
            default: world_.SetPose(body, collider.BodyPosition(), collider.BodyRotation()); break;
        }
    }
    // Followers are kinematic and skip this, so the motion settings reach the primary body alone.
    if (collider.mode_ == ColliderMode::Dynamic) SyncRigidbody(collider);
}

void PhysicsService::SyncRigidbody(Collider& collider) {
    Rigidbody* rigidbody = internal::RawLookup::First<Rigidbody>(collider.Object());
    if (rigidbody == nullptr) return;
    const BodyId body = collider.body_;
    // Compared as a whole, so a change to one setting sends all of them again.
    if (rigidbody->settings != rigidbody->applied_settings_)
        world_.SetMotion(body, rigidbody->applied_settings_ = rigidbody->settings);
    if (rigidbody->FreezesRotation() != rigidbody->applied_freeze_)
        world_.SetFreezeRotation(body, rigidbody->applied_freeze_ = rigidbody->FreezesRotation());
}

void PhysicsService::SyncTransforms() {
    // Indices: a rebuilt body may move the mode of another collider.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider* collider = Live(static_cast<uint32_t>(i))) SyncCollider(*collider, false);
    // Lowered after the full pass, so every live collider is checked against the same change.
    resolve_modes_ = false;
}

void PhysicsService::WriteBack() {
    for (Collider* collider : colliders_) {
        // Inactive colliders keep their bodies, and these must not move the transform.
        if (collider == nullptr || !collider->body_ || !collider->IsActiveAndEnabled()) continue;
        // Static and kinematic bodies take their pose from the transform, so there is nothing to
        // write back.
        if (collider->mode_ != ColliderMode::Dynamic && collider->mode_ != ColliderMode::Character) continue;
        Transform& transform = collider->GetTransform();
        const Vector3 offset = collider->LocalCenter() * transform.LossyScale();
        if (collider->mode_ == ColliderMode::Dynamic) {
            // The body's rotation is the transform's times the shape's, so the shape's part is
            // removed from the right.
            const Quaternion rotation = world_.Rotation(collider->body_) * glm::inverse(collider->ShapeRotation());
            // The body sits at the collider's centre. With centre (0, 1, 0), scale 2 and no
            // rotation, a body at (0, 5, 0) puts the transform at (0, 3, 0).
            transform.SetPositionAndRotation(world_.Position(collider->body_) - rotation * offset, rotation);
        } else {
            transform.SetPosition(world_.Position(collider->body_) - transform.Rotation() * offset);
        }
        // Read back from the transform and not taken from the values above, because a conversion
        // through a parent can round them and the next exact comparison would see a move.
        collider->synced_position_ = transform.Position();
        collider->synced_rotation_ = transform.Rotation();
    }
}

// --- joints -----------------------------------------------------------------

void PhysicsService::AddJoint(BodyJoint& joint) {
    // Lets a joint that was refused earlier try again. The joint itself is made in SyncJoints,
    // once the bodies are up to date.
    joint.refused_ = false;
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsService::RemoveJoint(BodyJoint& joint) {
    // The world's joint goes first, while its id is still held. A joint that has not been created
    // yet is just taken off the list.
    if (joint.joint_) world_.DestroyJoint(joint.joint_);
    joint.joint_ = {};
    std::erase(joints_, &joint);
}

void PhysicsService::CreateJoint(BodyJoint& joint) {
    // A refused joint is left alone until AddJoint clears the flag, or it would fail and log on
    // every step.
    if (joint.refused_) return;
    const auto own = joint.GetComponent<Rigidbody>();
    const Rigidbody* connected = joint.connected_body.Get();
    if (!own) {
        // The exchange sets the flag as it reads it, so a joint tried on every step logs this
        // once.
        if (!std::exchange(joint.reported_, true))
            Log::Error("Physics: " + joint.Type().name + " on '" + joint.Object().Name() +
                       "': the object has no Rigidbody to join");
        return;
    }
    const BodyId a = own->LiveBody();
    // Without a connected body, b stays empty, which is a valid setup and not a reason to wait.
    const BodyId b = connected ? connected->LiveBody() : BodyId{};
    if (!a || (connected != nullptr && !b)) return;  // waits for both bodies
    const Transform& transform = joint.GetTransform();
    JointDesc desc = joint.LocalDesc();
    desc.a = a;
    desc.b = b;
    // The anchor is a point, so w = 1 applies position, rotation and scale. The axis below is a
    // direction and is just rotated.
    desc.anchor = Vector3(transform.LocalToWorldMatrix() * Vector4(desc.anchor, 1.0f));
    desc.axis = transform.Rotation() * desc.axis;
    desc.break_force = joint.break_force;
    joint.joint_ = world_.CreateJoint(desc);
    // Lets SyncJoints tell a connected body that has disappeared from one that was not set.
    joint.had_connected_body_ = connected != nullptr;
    joint.refused_ = !joint.joint_;
    if (joint.refused_)
        Log::Error("Physics: " + joint.Type().name + " on '" + joint.Object().Name() +
                   "': the joint was refused; it waits for the next enable");
}

void PhysicsService::SyncJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) {
        BodyJoint& joint = *joints_[i];
        // The id may have gone stale since the last step, so it is checked with the world and not
        // just for being set.
        if (joint.joint_ && world_.IsValid(joint.joint_)) continue;
        const bool was_joined = static_cast<bool>(joint.joint_);
        joint.joint_ = {};
        const bool side_gone = (joint.had_connected_body_ && !joint.connected_body) ||
                               !joint.GetComponent<Rigidbody>();
        // A joint that existed and lost a side is destroyed. If both sides are still there, as
        // after a body rebuild, it is created again below.
        if (was_joined && side_gone) {
            World::Current().Destroy(&joint);  // the held body goes free
            continue;
        }
        CreateJoint(joint);
    }
}

// --- the step ---------------------------------------------------------------

void PhysicsService::OnFixedStep(float step) {
    // Pairs set aside since the last step are needed no longer than this; those ended from here on
    // belong to the new step.
    removed_pairs_.clear();
    SyncTransforms();
    // Runs after SyncTransforms, which may create or replace the bodies that joints attach to.
    SyncJoints();
    const PhysicsEvents& events = world_.Step(step);
    // Runs before any event is delivered, so handlers see the transforms of the finished step.
    WriteBack();
    DeliverJointBreaks(events);
    DeliverTriggers(events);
    DeliverCollisions(events);
}

uint32_t PhysicsService::MoveCharacter(CharacterController& character, const Vector3& displacement) {
    if (!character.body_) return kCollisionNone;
    SyncCollider(character, false);  // picks up a teleport made through the transform
    // Checked again because the sync may have rebuilt the body and had its shape refused.
    if (!character.body_) return kCollisionNone;
    Transform& transform = character.GetTransform();
    // Taken after the sync, so a teleport does not count towards the velocity.
    const Vector3 before = transform.Position();
    const CharacterMoveResult result = world_.MoveCharacter(character.body_, displacement);
    const Vector3 offset = transform.Rotation() * (character.center * transform.LossyScale());
    transform.SetPosition(world_.Position(character.body_) - offset);
    // Marks the move as already known to the body, so the next sync does not apply it a second
    // time.
    character.synced_position_ = transform.Position();
    character.synced_rotation_ = transform.Rotation();
    character.grounded_ = result.grounded;
    character.ground_normal_ = result.ground_normal;
    // Null in the air, and also when the ground body belongs to no collider of this service.
    character.ground_collider_ = result.grounded ? ColliderOf(result.ground_body) : nullptr;
    character.flags_ = (result.hit_sides ? kCollisionSides : 0u) | (result.hit_above ? kCollisionAbove : 0u) |
                       (result.hit_below ? kCollisionBelow : 0u);
    const float dt = World::Current().GetTime().delta_time;
    // Measured from the distance really covered, not the one asked for: 0.1 units in 0.02 s give
    // 5. A zero time step gives zero velocity.
    character.velocity_ = dt > 0.0f ? (character.synced_position_ - before) / dt : Vector3(0.0f);
    // Copied before the hits are delivered, since a handler may move the character again and
    // overwrite flags_.
    const uint32_t flags = character.flags_;
    DeliverCharacterHits(character, displacement, result.hits);
    return flags;
}

void PhysicsService::PlaceCharacter(CharacterController& character) {
    // Hands a changed transform to the body at once instead of waiting for the next fixed step.
    if (character.body_) SyncCollider(character, false);
}

// --- filtering --------------------------------------------------------------

void PhysicsService::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Slots are given out here if needed, so a pair can be recorded before either collider has a
    // body.
    const uint64_t key = SlotPair(EnsureSlot(a), EnsureSlot(b));
    if (ignore) {
        ignored_pairs_.insert(key);
    } else {
        ignored_pairs_.erase(key);
    }
    // Takes effect at once if both bodies exist; otherwise ApplyIgnores does it when the later one
    // is created.
    if (a.body_ && b.body_) world_.IgnoreCollision(a.body_, b.body_, ignore);
}

bool PhysicsService::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    // A collider without a slot here cannot be in a pair, and asking does not give it one.
    if (a.service_ != this || b.service_ != this) return false;
    return ignored_pairs_.contains(SlotPair(a.slot_, b.slot_));
}

int PhysicsService::OverlapCount(const SceneObject& a, const SceneObject& b) const {
    int count = 0;
    for (uint64_t key : trigger_pairs_) {
        // Both slots are filled, because ForgetCollider removes a collider's pairs before it
        // empties its slot.
        const SceneObject& first = colliders_[PairFirst(key)]->Object();
        const SceneObject& second = colliders_[PairSecond(key)]->Object();
        // Counts collider pairs in either order: an object with two colliders inside one trigger
        // of the other gives 2.
        if ((&first == &a && &second == &b) || (&first == &b && &second == &a)) ++count;
    }
    return count;
}

}  // namespace engine
