// Velocities, forces and mass properties of dynamic bodies.
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Stops NaN and infinity before they enter the simulation, where they would spread from velocity
// to pose. The call name goes into the log line.
bool FiniteInput(const Vector3& v, std::string_view call) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    PhysicsError(call, "value is not finite");
    return false;
}

}  // namespace

// Uses Find, not FindRigid, so static and kinematic bodies can be read too. An unknown id or a
// character, which has no rigid body, reads as zero.
Vector3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const Body* body = impl_->Find(id, "LinearVelocity");
    return body && body->rigid ? ToEngine(body->rigid->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vector3& velocity) {
    Body* body = impl_->FindRigid(id, "SetLinearVelocity");
    if (!body || !FiniteInput(velocity, "SetLinearVelocity")) return;
    body->rigid->setLinearVelocity(ToBullet(velocity));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    body->rigid->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const Body* body = impl_->Find(id, "AngularVelocity");
    return body && body->rigid ? ToEngine(body->rigid->getAngularVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& velocity) {
    Body* body = impl_->FindRigid(id, "SetAngularVelocity");
    if (!body || !FiniteInput(velocity, "SetAngularVelocity")) return;
    // Bullet stores the velocity as given, so the factor is applied here. With rotation frozen it
    // is 0 and the body stays unturned.
    body->rigid->setAngularVelocity(ToBullet(velocity) * body->rigid->getAngularFactor());
    body->rigid->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
    Body* body = impl_->FindRigid(id, "AddForce");
    if (!body || !FiniteInput(force, "AddForce")) return;
    btRigidBody& rigid = *body->rigid;
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: rigid.applyCentralForce(value); break;
        // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again. For
        // 2 kg and an acceleration of 4, the inverse mass is 0.5, the force 8 and the result 4.
        // This needs a nonzero inverse mass, so static bodies must not get here.
        case ForceMode::Acceleration: rigid.applyCentralForce(value / rigid.getInvMass()); break;
        case ForceMode::Impulse: rigid.applyCentralImpulse(value); break;
        case ForceMode::VelocityChange:
            // Bypasses mass, and must apply the linear factor itself, as the force and impulse
            // calls do inside Bullet.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + value * rigid.getLinearFactor());
            break;
    }
    rigid.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    Body* body = impl_->FindRigid(id, "AddTorque");
    if (!body || !FiniteInput(torque, "AddTorque")) return;
    btRigidBody& rigid = *body->rigid;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: rigid.applyTorque(value); break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inverse_inertia = rigid.getInvInertiaTensorWorld();
            // The inertia is recovered by inverting its inverse, which fails when an axis has zero
            // inverse inertia. In that case no torque is applied.
            if (std::abs(inverse_inertia.determinant()) > 1e-12f) {
                rigid.applyTorque(inverse_inertia.inverse() * value);
            }
            break;
        }
        case ForceMode::Impulse: rigid.applyTorqueImpulse(value); break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + value * rigid.getAngularFactor());
            break;
    }
    rigid.activate(true);
}

// Applies only the settings that differ from those held, and updates a held value only once it is
// accepted. A rejected setting is logged and keeps its old value while the others still go
// through.
void PhysicsWorld::SetMotion(BodyId id, const BodyMotion& motion) {
    Body* body = impl_->FindRigid(id, "SetMotion");
    if (!body) return;
    btRigidBody& rigid = *body->rigid;
    BodyMotion& held = body->motion;
    if (motion.mass != held.mass) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // rejected too.
        if (!(motion.mass > 0.0f) || !std::isfinite(motion.mass)) {
            PhysicsError("SetMotion", "mass must be positive");
        } else {
            btVector3 inertia(0, 0, 0);
            body->shape->calculateLocalInertia(motion.mass, inertia);
            // Gravity is read as an acceleration and set again after the mass, because the stored
            // force is their product. Going from 2 kg to 4 kg at 9.81 must raise it from 19.62 to
            // 39.24. With gravity off it stays zero.
            const btVector3 gravity = rigid.getGravity();
            rigid.setMassProps(motion.mass, inertia);
            rigid.setGravity(gravity);  // Bullet stores gravity as a force
            // Recomputes the world-space inertia from the new local one, so torques applied before
            // the next step use it.
            rigid.updateInertiaTensor();
            rigid.activate(true);
            held.mass = motion.mass;
        }
    }
    if (motion.use_gravity != held.use_gravity) {
        if (motion.use_gravity) {
            rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(impl_->world->getGravity());
        } else {
            // Zeroing gravity alone would not last: Bullet gives a body the world's gravity again
            // when it is added to the world, unless this flag is set.
            rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid.setGravity(btVector3(0, 0, 0));
        }
        rigid.activate(true);
        held.use_gravity = motion.use_gravity;
    }
    const auto valid_damping = [](float damping) { return damping >= 0.0f && std::isfinite(damping); };
    for (auto member : {&BodyMotion::linear_damping, &BodyMotion::angular_damping}) {
        if (motion.*member == held.*member) continue;
        if (!valid_damping(motion.*member)) {
            PhysicsError("SetMotion", "damping must not be negative");
            continue;
        }
        held.*member = motion.*member;
        // Bullet takes both dampings at once, so the held pair is passed. If linear changes to 0.5
        // and angular is given as -1, the linear value is applied and the angular one stays as it
        // was.
        rigid.setDamping(BulletDamping(held.linear_damping), BulletDamping(held.angular_damping));
    }
}

void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
    Body* body = impl_->FindRigid(id, "SetFreezeRotation");
    if (!body) return;
    body->rigid->setAngularFactor(freeze ? 0.0f : 1.0f);
    // The factor only blocks later torques and impulses; spin the body already has would carry on.
    if (freeze) body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    body->rigid->activate(true);
}

}  // namespace engine
