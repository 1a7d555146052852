#include "engine/physics/fixed_joint.h"

#include "engine/core/describer.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {

KESTRO_REGISTER(FixedJoint)

void FixedJoint::Describe(Describer<FixedJoint>& d) {
    d.Field("connected_body", &FixedJoint::connected_body).Field("break_force", &FixedJoint::break_force);
}

void FixedJoint::OnEnable() {
    if (PhysicsService* service = PhysicsService::Find()) service->AddJoint(*this);
}

void FixedJoint::OnDisable() {
    if (PhysicsService* service = PhysicsService::Find()) service->RemoveJoint(*this);
}

void FixedJoint::OnDestroy() {
    if (PhysicsService* service = PhysicsService::Find()) service->RemoveJoint(*this);
}

}  // namespace engine
