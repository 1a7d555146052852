// Fixed joints. A joint sits in the Bullet world only while both its bodies do.
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

bool Involves(const Joint& joint, uint32_t slot) {
    return joint.a.index == slot || (joint.b && joint.b.index == slot);
}

}  // namespace

JointId PhysicsWorld::CreateFixedJoint(BodyId a, BodyId b, float break_force) {
    constexpr std::string_view kCall = "CreateFixedJoint";
    Body* body_a = impl_->Find(a, kCall);
    if (!body_a) return {};
    Body* body_b = nullptr;
    if (b) {
        body_b = impl_->Find(b, kCall);
        if (!body_b) return {};
    }
    if (a == b) {
        PhysicsError(kCall, "a body cannot be jointed to itself");
        return {};
    }
    if (!body_a->rigid || (body_b && !body_b->rigid)) {
        PhysicsError(kCall, "characters cannot have joints");
        return {};
    }
    if (body_a->type != BodyType::Dynamic && (!body_b || body_b->type != BodyType::Dynamic)) {
        PhysicsError(kCall, "a joint needs at least one dynamic body");
        return {};
    }
    if (!(break_force > 0.0f)) {
        PhysicsError(kCall, "break force must be positive");
        return {};
    }

    uint32_t slot;
    if (!impl_->free_joints.empty()) {
        slot = impl_->free_joints.back();
        impl_->free_joints.pop_back();
    } else {
        slot = uint32_t(impl_->joints.size());
        impl_->joints.emplace_back();
        impl_->joints.back().generation = 1;
    }
    Joint& joint = impl_->joints[slot];
    joint.alive = true;
    joint.a = a;
    joint.b = b ? b : BodyId{};
    joint.break_force = break_force;

    // Keep the bodies where they are now: frame in B is A's pose seen from B.
    btRigidBody& other = body_b ? *body_b->rigid : btTypedConstraint::getFixedBody();
    const btTransform frame_b = other.getWorldTransform().inverse() * body_a->rigid->getWorldTransform();
    joint.constraint = std::make_unique<btFixedConstraint>(*body_a->rigid, other,
                                                           btTransform::getIdentity(), frame_b);
    impl_->AttachJointsOf(a.index);
    return {slot, joint.generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    if (!IsValid(id)) {
        PhysicsError("DestroyJoint", "unknown joint");
        return;
    }
    impl_->DestroyJointSlot(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const {
    if (id.generation == 0 || id.index >= impl_->joints.size()) return false;
    const Joint& joint = impl_->joints[id.index];
    return joint.alive && joint.generation == id.generation;
}

void PhysicsWorldImpl::AttachJointsOf(uint32_t slot) {
    for (Joint& joint : joints) {
        if (!joint.alive || joint.in_world || !Involves(joint, slot)) continue;
        if (!bodies[joint.a.index].enabled) continue;
        if (joint.b && !bodies[joint.b.index].enabled) continue;
        // The two bodies never collide with each other.
        world->addConstraint(joint.constraint.get(), true);
        joint.in_world = true;
        joint.constraint->getRigidBodyA().activate(true);
        joint.constraint->getRigidBodyB().activate(true);
    }
}

void PhysicsWorldImpl::DetachJointsOf(uint32_t slot) {
    for (Joint& joint : joints) {
        if (!joint.alive || !joint.in_world || !Involves(joint, slot)) continue;
        world->removeConstraint(joint.constraint.get());
        joint.in_world = false;
    }
}

void PhysicsWorldImpl::DestroyJointsOf(uint32_t slot) {
    for (uint32_t index = 0; index < joints.size(); ++index) {
        if (joints[index].alive && Involves(joints[index], slot)) DestroyJointSlot(index);
    }
}

void PhysicsWorldImpl::DestroyJointSlot(uint32_t slot) {
    Joint& joint = joints[slot];
    if (joint.in_world) world->removeConstraint(joint.constraint.get());
    // A body held still by the joint may be asleep; let it fall.
    joint.constraint->getRigidBodyA().activate(true);
    joint.constraint->getRigidBodyB().activate(true);
    uint32_t generation = joint.generation + 1;
    if (generation == 0) generation = 1;
    joint = Joint();
    joint.generation = generation;
    free_joints.push_back(slot);
}

void PhysicsWorldImpl::PrepareJoints(float dt) {
    // Bullet breaks on impulse per step; ours is a force.
    for (Joint& joint : joints) {
        if (!joint.alive || !joint.in_world) continue;
        joint.constraint->setBreakingImpulseThreshold(
            std::isfinite(joint.break_force) ? joint.break_force * dt : SIMD_INFINITY);
    }
}

void PhysicsWorldImpl::CollectBrokenJoints() {
    for (uint32_t slot = 0; slot < joints.size(); ++slot) {
        Joint& joint = joints[slot];
        if (!joint.alive || !joint.in_world || joint.constraint->isEnabled()) continue;
        events.joint_breaks.push_back({{slot, joint.generation}, joint.a, joint.b});
        DestroyJointSlot(slot);
    }
}

}  // namespace engine
