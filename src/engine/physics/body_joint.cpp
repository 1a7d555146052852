/*
 * Hands the joint to the physics service when the component is enabled and takes it back out on
 * disable or destroy; each of these does nothing when no service is found, for instance before one
 * exists.
 */
#include "engine/physics/body_joint.h"

#include "engine/core/describer.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {

KESTRO_REGISTER(BodyJoint)

void BodyJoint::Describe(Describer<BodyJoint>& d) {
    d.Field("connected_body", &BodyJoint::connected_body).Field("break_force", &BodyJoint::break_force);
}

void BodyJoint::OnEnable() {
    if (PhysicsService* service = PhysicsService::Find()) service->AddJoint(*this);
}

void BodyJoint::OnDisable() {
    if (PhysicsService* service = PhysicsService::Find()) service->RemoveJoint(*this);
}

void BodyJoint::OnDestroy() {
    if (PhysicsService* service = PhysicsService::Find()) service->RemoveJoint(*this);
}

}  // namespace engine
