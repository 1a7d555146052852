// Fixed, hinge and cone-twist joints. A joint sits in the Bullet world only while both its bodies do.
#include <cmath>
#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

bool Involves(const Joint& joint, uint32_t slot) {
    // An unset b means the joint holds a to the world, so its index names no body and must not be
    // compared.
    return joint.a.index == slot || (joint.b && joint.b.index == slot);
}

// The joint's frame at the anchor, as a world transform. Bullet turns hinges
// about the frame's Z axis and twists cone-twists about its X axis.
btTransform AnchorFrame(const JointDesc& desc) {
    // Normalizing needs a non-zero axis, which CreateJoint ensures by calling LimitsValid first.
    const btVector3 axis = ToBullet(glm::normalize(desc.axis));
    btVector3 p, q;
    btPlaneSpace1(axis, p, q);
    if (axis.cross(p).dot(q) < 0) q = -q;  // keep the basis right-handed
    // btMatrix3x3 takes its values row by row, so the three vectors become columns: the axis is
    // the third column (Z) for a hinge and the first (X) for a cone-twist.
    const btMatrix3x3 basis = desc.type == JointType::Hinge
                                  ? btMatrix3x3(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z())
                                  : btMatrix3x3(axis.x(), p.x(), q.x(), axis.y(), p.y(), q.y(), axis.z(), p.z(), q.z());
    return btTransform(basis, ToBullet(desc.anchor));
}

bool LimitsValid(std::string_view call, const JointDesc& desc) {
    const float axis_length = glm::length(desc.axis);
    // Fixed joints use neither anchor nor axis and skip this. The length test is negated so that
    // NaN fails too, and one infinite or NaN coordinate makes the anchor's sum non-finite.
    if (desc.type != JointType::Fixed && (!(axis_length > 1e-6f) || !std::isfinite(axis_length) ||
                                          !std::isfinite(desc.anchor.x + desc.anchor.y + desc.anchor.z))) {
        PhysicsError(call, "anchor must be finite and axis non-zero");
        return false;
    }
    // NaN limits fail as well, since comparisons with NaN are false. Equal limits are allowed and
    // lock the hinge at one angle.
    if (desc.type == JointType::Hinge &&
        !(desc.lower_limit >= -180.0f && desc.lower_limit <= desc.upper_limit && desc.upper_limit <= 180.0f)) {
        PhysicsError(call, "hinge limits must satisfy -180 <= lower <= upper <= 180");
        return false;
    }
    if (desc.type == JointType::ConeTwist && !(desc.swing_limit >= 0.0f && desc.swing_limit <= 180.0f &&
                                               desc.twist_limit >= 0.0f && desc.twist_limit <= 180.0f)) {
        PhysicsError(call, "cone-twist limits must be between 0 and 180");
        return false;
    }
    return true;
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDesc& desc, btRigidBody& a, btRigidBody& b) {
    if (desc.type == JointType::Fixed) {
        // Keep the bodies where they are now: frame in B is A's pose seen from B.
        const btTransform frame_b = b.getWorldTransform().inverse() * a.getWorldTransform();
        return std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(), frame_b);
    }
    const btTransform anchor = AnchorFrame(desc);
    // Both frames name the same world anchor, each seen from its own body, so the joint starts
    // with no positional error. With a unrotated at (1, 0, 0) and the anchor at (3, 0, 0), frame_a
    // lies at (2, 0, 0).
    const btTransform frame_a = a.getWorldTransform().inverse() * anchor;
    const btTransform frame_b = b.getWorldTransform().inverse() * anchor;
    // Limbs in a chain load each other's limits: stiffer stops and more solver
    // passes than the world's default keep them close to their limits.
    constexpr int kLimbIterations = 30;
    if (desc.type == JointType::Hinge) {
        auto hinge = std::make_unique<btHingeConstraint>(a, b, frame_a, frame_b);
        hinge->setLimit(btRadians(desc.lower_limit), btRadians(desc.upper_limit), 0.9f, 0.8f);
        hinge->setOverrideNumSolverIterations(kLimbIterations);
        return hinge;
    }
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frame_a, frame_b);
    // The same limit goes to both swing directions, which makes the cone round.
    cone->setLimit(btRadians(desc.swing_limit), btRadians(desc.swing_limit), btRadians(desc.twist_limit));
    cone->setOverrideNumSolverIterations(kLimbIterations);
    return cone;
}

std::string_view CallName(JointType type) {
    switch (type) {
        case JointType::Fixed: return "CreateFixedJoint";
        case JointType::Hinge: return "CreateHingeJoint";
        case JointType::ConeTwist: return "CreateConeTwistJoint";
    }
    return "CreateJoint";
}

}  // namespace

// The type is not set here, so this relies on JointDesc defaulting to Fixed.
JointId PhysicsWorld::CreateFixedJoint(BodyId a, BodyId b, float break_force) {
    JointDesc desc;
    desc.a = a;
    desc.b = b;
    desc.break_force = break_force;
    return CreateJoint(desc);
}

// All checks come before a slot is taken, so a refused joint returns an empty id and leaves
// nothing behind. An unset b joins a to the world, while a b that is set but unknown is refused.
JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    const std::string_view kCall = CallName(desc.type);
    const BodyId a = desc.a;
    const BodyId b = desc.b;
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
    // The world counts as immovable, so a joint to it needs a itself to be dynamic.
    if (body_a->type != BodyType::Dynamic && (!body_b || body_b->type != BodyType::Dynamic)) {
        PhysicsError(kCall, "a joint needs at least one dynamic body");
        return {};
    }
    // Negated so that NaN is refused. Infinity passes and means the joint does not break; see
    // PrepareJoints.
    if (!(desc.break_force > 0.0f)) {
        PhysicsError(kCall, "break force must be positive");
        return {};
    }
    if (!LimitsValid(kCall, desc)) return {};

    uint32_t slot;
    // A reused slot already has the generation that DestroyJointSlot moved on, so ids from its
    // earlier joint stay invalid. New slots start at 1 because IsValid refuses generation 0.
    if (!impl_->free_joints.empty()) {
        slot = impl_->free_joints.back();
        impl_->free_joints.pop_back();
    } else {
        slot = uint32_t(impl_->joints.size());
        impl_->joints.emplace_back();
        impl_->joints.back().generation = 1;
    }
    // Taken only after emplace_back, which may move the whole array.
    Joint& joint = impl_->joints[slot];
    joint.alive = true;
    joint.a = a;
    joint.b = b ? b : BodyId{};
    joint.break_force = desc.break_force;
    // Bullet's shared fixed body stands at the origin unrotated, so frame_b then is simply the
    // anchor in world space.
    btRigidBody& other = body_b ? *body_b->rigid : btTypedConstraint::getFixedBody();
    joint.constraint = MakeConstraint(desc, *body_a->rigid, other);
    // Adds the joint only if its bodies are enabled; otherwise it waits for a later call. Passing
    // a is enough, since the new joint involves it.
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
    // If slot 4 was freed and reused, its generation went from 1 to 2, so an old id {4, 1} fails
    // the comparison below.
    if (id.generation == 0 || id.index >= impl_->joints.size()) return false;
    const Joint& joint = impl_->joints[id.index];
    return joint.alive && joint.generation == id.generation;
}

// Meant for when a body becomes enabled. Joints already in the world are passed over, so repeated
// calls do no harm, and a joint whose other body is still disabled waits for that body's turn.
void PhysicsWorldImpl::AttachJointsOf(uint32_t slot) {
    for (Joint& joint : joints) {
        if (!joint.alive || joint.in_world || !Involves(joint, slot)) continue;
        if (!bodies[joint.a.index].enabled) continue;
        if (joint.b && !bodies[joint.b.index].enabled) continue;
        // The two bodies never collide with each other.
        world->addConstraint(joint.constraint.get(), true);
        joint.in_world = true;
        // Sleeping bodies would not feel the new joint until something else woke them.
        joint.constraint->getRigidBodyA().activate(true);
        joint.constraint->getRigidBodyB().activate(true);
    }
}

// The constraint itself is kept, so AttachJointsOf can put it back later. Constraints refer to
// their bodies, so detach before a body leaves the world.
void PhysicsWorldImpl::DetachJointsOf(uint32_t slot) {
    for (Joint& joint : joints) {
        if (!joint.alive || !joint.in_world || !Involves(joint, slot)) continue;
        world->removeConstraint(joint.constraint.get());
        joint.in_world = false;
    }
}

void PhysicsWorldImpl::DestroyJointsOf(uint32_t slot) {
    for (uint32_t index = 0; index < joints.size(); ++index) {
        // DestroyJointSlot clears the slot in place without resizing joints, so going by index
        // stays valid.
        if (joints[index].alive && Involves(joints[index], slot)) DestroyJointSlot(index);
    }
}

// Expects a live joint, and both its bodies must still exist because they are woken through the
// constraint. When a body is being deleted, its joints therefore have to go first.
void PhysicsWorldImpl::DestroyJointSlot(uint32_t slot) {
    Joint& joint = joints[slot];
    // Bullet's world keeps a plain pointer, so the constraint must be taken out before the reset
    // below frees it.
    if (joint.in_world) world->removeConstraint(joint.constraint.get());
    // A body held still by the joint may be asleep; let it fall.
    joint.constraint->getRigidBodyA().activate(true);
    joint.constraint->getRigidBodyB().activate(true);
    uint32_t generation = joint.generation + 1;
    // Generation 4294967295 wraps to 0, which would make the slot's next id invalid, so it goes on
    // to 1.
    if (generation == 0) generation = 1;
    joint = Joint();
    joint.generation = generation;
    free_joints.push_back(slot);
}

// Has to run before a step, with that step's dt. A break force of 600 at dt = 1/60 gives an
// impulse threshold of 10.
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
        // Bullet disables a constraint whose impulse reaches the threshold, so a disabled one in
        // the world is taken as broken.
        if (!joint.alive || !joint.in_world || joint.constraint->isEnabled()) continue;
        // The id is recorded before the slot is freed, because that changes the generation. By the
        // time DeliverJointBreaks reads it, it no longer passes IsValid and serves only to find
        // the matching component.
        events.joint_breaks.push_back({{slot, joint.generation}, joint.a, joint.b});
        DestroyJointSlot(slot);
    }
}

}  // namespace engine
