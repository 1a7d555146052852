/*
 * Forwards a component's velocities, forces and torques to the simulated body behind its collider.
 * Calls first ask LiveBody whether that body exists: without one, velocities are kept in the
 * pending fields, while forces and torques are dropped. The enable, disable and destroy hooks tell
 * the physics service, when there is one, that the set of rigid bodies changed.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/describer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"

namespace engine {

KESTRO_REGISTER(Rigidbody)

void Rigidbody::Describe(Describer<Rigidbody>& d) {
    using S = BodyMotion;
    // The strings are the names scenes use, so renaming one breaks existing scenes. Velocities are
    // properties, so writing one runs the setter and reaches either the body or the pending value.
    d.Field("is_kinematic", &Rigidbody::is_kinematic)
        .Field("use_gravity", &Rigidbody::settings, &S::use_gravity)
        .Field("mass", &Rigidbody::settings, &S::mass)
        .Field("drag", &Rigidbody::settings, &S::linear_damping)
        .Field("angular_drag", &Rigidbody::settings, &S::angular_damping)
        .Field("constraints", &Rigidbody::constraints)
        .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity)
        .Property("angular_velocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity);
}

BodyId Rigidbody::LiveBody() const {
    // A collider may be assigned and still have no service. Checking both here lets callers use
    // Service() without a test of their own whenever the id is valid.
    if (body_collider_ == nullptr || body_collider_->Service() == nullptr) return {};
    return body_collider_->Body();
}

Vector3 Rigidbody::Velocity() const {
    const BodyId body = LiveBody();
    // Before the body exists this returns the pending value, so a caller reads back what it set.
    return body ? body_collider_->Service()->Simulation().LinearVelocity(body) : pending_velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    const BodyId body = LiveBody();
    if (!body) {
        pending_velocity_ = velocity;
    } else if (!is_kinematic) {
        body_collider_->Service()->Simulation().SetLinearVelocity(body, velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    const BodyId body = LiveBody();
    return body ? body_collider_->Service()->Simulation().AngularVelocity(body) : pending_angular_velocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    const BodyId body = LiveBody();
    if (!body) {
        pending_angular_velocity_ = velocity;
    } else if (!is_kinematic) {
        body_collider_->Service()->Simulation().SetAngularVelocity(body, velocity);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    const BodyId body = LiveBody();
    if (body && !is_kinematic) body_collider_->Service()->Simulation().AddForce(body, force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    const BodyId body = LiveBody();
    if (body && !is_kinematic) body_collider_->Service()->Simulation().AddTorque(body, torque, mode);
}

void Rigidbody::OnEnable() {
    if (PhysicsService* service = PhysicsService::Find()) service->RigidbodiesChanged();
}

void Rigidbody::OnDisable() {
    if (PhysicsService* service = PhysicsService::Find()) service->RigidbodiesChanged();
}

void Rigidbody::OnDestroy() {
    if (PhysicsService* service = PhysicsService::Find()) service->ForgetRigidbody(*this);
}

}  // namespace engine
