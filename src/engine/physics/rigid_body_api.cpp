// Velocities, forces and mass properties of dynamic bodies.
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

bool FiniteInput(const Vector3& v, std::string_view call) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    PhysicsError(call, "value is not finite");
    return false;
}

}  // namespace

Vector3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const Body* body = impl_->Find(id, "LinearVelocity");
    return body && body->rigid ? ToEngine(body->rigid->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vector3& velocity) {
    Body* body = impl_->FindRigid(id, "SetLinearVelocity");
    if (!body || !FiniteInput(velocity, "SetLinearVelocity")) return;
    body->rigid->setLinearVelocity(ToBullet(velocity));
    body->rigid->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const Body* body = impl_->Find(id, "AngularVelocity");
    return body && body->rigid ? ToEngine(body->rigid->getAngularVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& velocity) {
    Body* body = impl_->FindRigid(id, "SetAngularVelocity");
    if (!body || !FiniteInput(velocity, "SetAngularVelocity")) return;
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
        case ForceMode::Acceleration: rigid.applyCentralForce(value / rigid.getInvMass()); break;
        case ForceMode::Impulse: rigid.applyCentralImpulse(value); break;
        case ForceMode::VelocityChange:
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

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Body* body = impl_->FindRigid(id, "SetMass");
    if (!body) return;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        PhysicsError("SetMass", "mass must be positive");
        return;
    }
    btVector3 inertia(0, 0, 0);
    body->shape->calculateLocalInertia(mass, inertia);
    const btVector3 gravity = body->rigid->getGravity();
    body->rigid->setMassProps(mass, inertia);
    body->rigid->setGravity(gravity);  // Bullet stores gravity as a force
    body->rigid->updateInertiaTensor();
    body->rigid->activate(true);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use_gravity) {
    Body* body = impl_->FindRigid(id, "SetUseGravity");
    if (!body) return;
    btRigidBody& rigid = *body->rigid;
    if (use_gravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(impl_->world->getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    rigid.activate(true);
}

void PhysicsWorld::SetLinearDamping(BodyId id, float damping) {
    Body* body = impl_->FindRigid(id, "SetLinearDamping");
    if (!body) return;
    if (!(damping >= 0.0f) || !std::isfinite(damping)) {
        PhysicsError("SetLinearDamping", "damping must not be negative");
        return;
    }
    body->rigid->setDamping(BulletDamping(damping), body->rigid->getAngularDamping());
}

void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
    Body* body = impl_->FindRigid(id, "SetFreezeRotation");
    if (!body) return;
    body->rigid->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze) body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    body->rigid->activate(true);
}

}  // namespace engine
