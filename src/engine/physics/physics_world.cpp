// The world's lifetime, body slots, common body properties and the step.
#include "engine/physics/physics_world.h"

#include <cmath>
#include <utility>

#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Holds bodies in slots named by index plus generation and keeps each slot in step with its Bullet
// object. Public calls look the id up first, then change both sides together, and changes to pose,
// filter or enabled state also refresh what Bullet has cached. A kinematic move is only recorded
// as a target until Step applies it. Step swaps in the events raised since the last one, moves the
// platforms, runs the simulation once and then gathers joint breaks, collisions and triggers.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ClearEvents(PhysicsEvents& events) {
    events.triggers.clear();
    events.collisions.clear();
    events.joint_breaks.clear();
}

}  // namespace

// The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
// all four must exist before it and outlive it.
PhysicsWorldImpl::PhysicsWorldImpl(const Vector3& gravity)
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<EngineDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get())) {
    world->setGravity(ToBullet(gravity));
    // Only moving bodies need new bounds each step; teleports update their own.
    world->setForceUpdateAllAabbs(false);
    // Bullet stores only the pointer, so the filter must live as long as the pair cache.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
    layer_masks.fill(kAllLayers);
}

// Joints go first because a constraint refers to its bodies. Enabled bodies then leave the world
// before their storage is freed; disabled ones have already been taken out.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (uint32_t slot = 0; slot < joints.size(); ++slot) {
        if (joints[slot].alive) DestroyJointSlot(slot);
    }
    for (Body& body : bodies) {
        if (body.alive && body.enabled) {
            if (body.rigid) {
                world->removeRigidBody(body.rigid);
            } else {
                world->removeCollisionObject(body.object.get());
            }
        }
    }
    bodies.clear();
}

// Takes the most recently freed slot and keeps the generation that ReleaseBodySlot already raised.
// A brand-new slot starts at 1, since 0 means no body.
uint32_t PhysicsWorldImpl::AllocateBodySlot() {
    uint32_t slot;
    if (!free_bodies.empty()) {
        slot = free_bodies.back();
        free_bodies.pop_back();
    } else {
        slot = uint32_t(bodies.size());
        bodies.emplace_back();
        bodies.back().generation = 1;
    }
    bodies[slot].alive = true;
    return slot;
}

// Raising the generation makes old ids stale: after slot 3 is released at generation 5 it holds 6,
// so id {3, 5} no longer matches. A counter that wraps to 0 skips to 1.
void PhysicsWorldImpl::ReleaseBodySlot(uint32_t slot) {
    uint32_t generation = bodies[slot].generation + 1;
    if (generation == 0) generation = 1;
    // Bullet objects first: they point into the shape and the mesh arrays.
    bodies[slot].object.reset();
    bodies[slot].shape.reset();
    // This also overwrites the generation, so it is worked out beforehand and written back
    // afterwards.
    bodies[slot] = Body();
    bodies[slot].generation = generation;
    free_bodies.push_back(slot);
}

Body* PhysicsWorldImpl::Find(BodyId id, std::string_view call) {
    return const_cast<Body*>(std::as_const(*this).Find(id, call));
}

// A stale, empty or out-of-range id gives null and an error that carries the caller's name. The
// range is checked before the slot is read.
const Body* PhysicsWorldImpl::Find(BodyId id, std::string_view call) const {
    if (id.generation != 0 && id.index < bodies.size()) {
        const Body& body = bodies[id.index];
        if (body.alive && body.generation == id.generation) return &body;
    }
    PhysicsError(call, "unknown body");
    return nullptr;
}

// Adds a type check to Find, so a non-null result is a dynamic body.
Body* PhysicsWorldImpl::FindRigid(BodyId id, std::string_view call) {
    Body* body = Find(id, call);
    if (body && body->type != BodyType::Dynamic) {
        PhysicsError(call, "body is not dynamic");
        return nullptr;
    }
    return body;
}

BodyId PhysicsWorldImpl::IdOf(const btCollisionObject* object) const {
    return IdOf(uint32_t(object->getUserIndex()));
}

PhysicsWorld::PhysicsWorld(const Vector3& gravity)
    : impl_(std::make_unique<PhysicsWorldImpl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    const btVector3 value = ToBullet(gravity);
    impl_->world->setGravity(value);
    // Bullet only updates awake bodies; sleeping and disabled ones need it too.
    for (Body& body : impl_->bodies) {
        // Bodies flagged to ignore world gravity keep their own setting. The rest are woken, or a
        // sleeping body would hang still under the new gravity.
        if (body.alive && body.type == BodyType::Dynamic &&
            !(body.rigid->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            body.rigid->setGravity(value);
            body.rigid->activate(true);
        }
    }
}

Vector3 PhysicsWorld::Gravity() const { return ToEngine(impl_->world->getGravity()); }

// Pairs and joints are dropped while the slot and its Bullet object still exist, and the slot is
// released last. Passing true to ForgetPairs goes with the exit events a destroy raises;
// SetEnabled passes false and stays silent.
void PhysicsWorld::DestroyBody(BodyId id) {
    Body* body = impl_->Find(id, "DestroyBody");
    if (!body) return;
    impl_->ForgetPairs(id.index, true);
    impl_->DestroyJointsOf(id.index);
    if (body->enabled) impl_->RemoveFromWorld(*body);
    // The second user index counts the ignored pairs an object is in, so a count of zero skips the
    // scan. Keys hold slots without generations, so a leftover key would apply to the next body in
    // this slot. With pairs (3, 7) and (3, 9), destroying 3 erases both and lowers the counts of 7
    // and 9 by one.
    if (body->object->getUserIndex2() > 0) {
        std::erase_if(impl_->ignored_pairs, [&](uint64_t key) {
            const uint32_t first = KeyFirst(key);
            const uint32_t second = KeySecond(key);
            if (first != id.index && second != id.index) return false;
            btCollisionObject* other = impl_->bodies[first == id.index ? second : first].object.get();
            other->setUserIndex2(other->getUserIndex2() - 1);
            return true;
        });
    }
    impl_->ReleaseBodySlot(id.index);
}

// Unlike Find this logs nothing, so it suits testing an id that may be stale.
bool PhysicsWorld::IsValid(BodyId id) const {
    if (id.generation == 0 || id.index >= impl_->bodies.size()) return false;
    const Body& body = impl_->bodies[id.index];
    return body.alive && body.generation == id.generation;
}

BodyType PhysicsWorld::Type(BodyId id) const {
    const Body* body = impl_->Find(id, "Type");
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetPose(BodyId id, const Vector3& position, const Quaternion& rotation) {
    Body* body = impl_->Find(id, "SetPose");
    if (!body) return;
    // The negated comparison also catches a NaN length, besides one too short to normalize.
    if (!Finite(position) || !(glm::length(rotation) > 1e-6f)) {
        PhysicsError("SetPose", "pose is not finite");
        return;
    }
    // Characters stay upright.
    const btTransform pose = body->character
                                 ? btTransform(btQuaternion::getIdentity(), ToBullet(position))
                                 : ToBullet(position, glm::normalize(rotation));
    btCollisionObject* object = body->object.get();
    // Neighbours are woken here at the old place, so that a sleeping body does not stay resting on
    // nothing, and again below at the new place.
    if (body->enabled) impl_->WakeBodiesAround(object);
    object->setWorldTransform(pose);
    // Matching the interpolation pose keeps Bullet from reading the jump as velocity. Clearing the
    // target cancels an earlier MoveKinematic that would otherwise undo the teleport.
    object->setInterpolationWorldTransform(pose);
    body->has_target = false;
    if (body->character) {
        body->character->grounded = false;
        body->character->ground_body = {};
    }
    if (body->enabled) {
        impl_->world->updateSingleAabb(object);
        impl_->WakeBodiesAround(object);
    }
}

// Keeps the current rotation and goes through SetPose, so a pending kinematic target is dropped
// here too.
void PhysicsWorld::SetPosition(BodyId id, const Vector3& position) {
    if (const Body* body = impl_->Find(id, "SetPosition")) {
        SetPose(id, position, ToEngine(body->object->getWorldTransform().getRotation()));
    }
}

Vector3 PhysicsWorld::Position(BodyId id) const {
    const Body* body = impl_->Find(id, "Position");
    return body ? ToEngine(body->object->getWorldTransform().getOrigin()) : Vector3(0.0f);
}

Quaternion PhysicsWorld::Rotation(BodyId id) const {
    const Body* body = impl_->Find(id, "Rotation");
    return body ? ToEngine(body->object->getWorldTransform().getRotation()) : kIdentityRotation;
}

// Only records the target; the body stays put until the next Step with a valid dt, and a later
// call replaces an earlier one.
void PhysicsWorld::MoveKinematic(BodyId id, const Vector3& position, const Quaternion& rotation) {
    Body* body = impl_->Find(id, "MoveKinematic");
    if (!body) return;
    if (body->type != BodyType::Kinematic || body->character) {
        PhysicsError("MoveKinematic", "body is not a kinematic body");
        return;
    }
    if (!Finite(position) || !(glm::length(rotation) > 1e-6f)) {
        PhysicsError("MoveKinematic", "pose is not finite");
        return;
    }
    body->target = ToBullet(position, glm::normalize(rotation));
    body->has_target = true;
}

// Enabling puts the body in the world before its joints attach; disabling detaches them before it
// leaves. The early return keeps a body from being added or removed twice.
void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Body* body = impl_->Find(id, "SetEnabled");
    if (!body || body->enabled == enabled) return;
    if (enabled) {
        body->enabled = true;
        impl_->AddToWorld(*body);
        impl_->AttachJointsOf(id.index);
    } else {
        impl_->ForgetPairs(id.index, false);
        impl_->DetachJointsOf(id.index);
        impl_->RemoveFromWorld(*body);
        body->enabled = false;
        if (body->character) body->character->grounded = false;
    }
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Body* body = impl_->Find(id, "IsEnabled");
    return body && body->enabled;
}

void PhysicsWorld::SetTrigger(BodyId id, bool is_trigger) {
    Body* body = impl_->Find(id, "SetTrigger");
    if (!body || body->is_trigger == is_trigger) return;
    if (body->character) {
        PhysicsError("SetTrigger", "a character cannot be a trigger");
        return;
    }
    body->is_trigger = is_trigger;
    int flags = body->object->getCollisionFlags();
    // This flag keeps contact detection but stops the body from pushing or being pushed. The other
    // collision flags are preserved.
    flags = is_trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                       : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->object->setCollisionFlags(flags);
    // Its contacts change meaning, so it starts over like a new body.
    impl_->ForgetPairs(id.index, false);
    impl_->RefreshFilter(*body);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const Body* body = impl_->Find(id, "IsTrigger");
    return body && body->is_trigger;
}

void PhysicsWorld::SetLayer(BodyId id, uint32_t layer) {
    Body* body = impl_->Find(id, "SetLayer");
    if (!body || !ValidLayer(layer, "SetLayer")) return;
    body->layer = layer;
    // Pairs already cached were filtered under the old layer, so the filter has to be refreshed.
    impl_->RefreshFilter(*body);
}

uint32_t PhysicsWorld::Layer(BodyId id) const {
    const Body* body = impl_->Find(id, "Layer");
    return body ? body->layer : 0;
}

void PhysicsWorld::SetExcludedLayers(BodyId id, uint32_t excluded_layers) {
    Body* body = impl_->Find(id, "SetExcludedLayers");
    if (!body) return;
    body->excluded_layers = excluded_layers;
    impl_->RefreshFilter(*body);
}

void PhysicsWorld::SetUserData(BodyId id, uint64_t user_data) {
    if (Body* body = impl_->Find(id, "SetUserData")) body->user_data = user_data;
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
    const Body* body = impl_->Find(id, "UserData");
    return body ? body->user_data : 0;
}

// The returned reference is to a buffer that the next call swaps and refills, so callers must
// finish with it or copy it first.
const PhysicsEvents& PhysicsWorld::Step(float dt) {
    PhysicsWorldImpl& impl = *impl_;
    // Events raised since the last step come first.
    std::swap(impl.events, impl.pending);
    ClearEvents(impl.pending);
    // The negated test rejects NaN as well as zero and negative values. Events already pending are
    // still returned, and kinematic targets wait for the next valid step.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        PhysicsError("Step", "dt must be positive and finite");
        return impl.events;
    }

    // Must run before the loop below, while platforms still have both their old pose and their
    // target.
    impl.CarryCharactersOnPlatforms();
    impl.pre_step_velocity.assign(impl.bodies.size(), btVector3(0, 0, 0));
    for (uint32_t slot = 0; slot < impl.bodies.size(); ++slot) {
        Body& body = impl.bodies[slot];
        if (!body.alive) continue;
        // A platform moved from 0 to 0.1 m in a 0.02 s step gets 5 m/s, which is what lets it push
        // dynamic bodies.
        if (body.has_target) {
            // Leaving the interpolation pose behind lets Bullet derive the velocity.
            body.object->setWorldTransform(body.target);
            // A disabled body is outside the world, so Bullet will not advance this pose; left
            // behind, the gap would turn into velocity once it is enabled.
            if (!body.enabled) body.object->setInterpolationWorldTransform(body.target);
            body.has_target = false;
        }
        // Saved before the solver changes it, since collision events report the velocity from
        // before the contact. Other slots stay zero.
        if (body.type == BodyType::Dynamic) impl.pre_step_velocity[slot] = body.rigid->getLinearVelocity();
    }
    impl.PrepareJoints(dt);

    // With zero substeps Bullet advances exactly once by dt and carries no leftover time over to
    // the next call.
    impl.world->stepSimulation(dt, 0, dt);

    impl.CollectBrokenJoints();
    // The bodies have moved since Bullet last computed their bounds, so these are updated before
    // contacts are gathered.
    impl.world->updateAabbs();
    impl.GatherCollisionEvents();
    impl.GatherTriggerEvents();
    return impl.events;
}

}  // namespace engine
