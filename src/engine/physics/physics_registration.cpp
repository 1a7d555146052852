/*
 * Registers the core types and then calls StaticType on the physics component types, so that one
 * call to RegisterPhysicsTypes covers both.
 */
#include "engine/physics/physics_registration.h"

#include "engine/core/core_registration.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/body_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/limited_joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterCoreTypes();
    // The returned values are dropped. A new physics component needs a line of its own here to be
    // covered by this call.
    BodyJoint::StaticType();
    BoxCollider::StaticType();
    CapsuleCollider::StaticType();
    CharacterController::StaticType();
    Collider::StaticType();
    ConeTwistJoint::StaticType();
    FixedJoint::StaticType();
    HingeJoint::StaticType();
    MeshCollider::StaticType();
    Rigidbody::StaticType();
    SphereCollider::StaticType();
}

}  // namespace engine
