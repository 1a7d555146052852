/*
 * Registers the hinge and cone-twist joints and describes their fields. Each entry goes through
 * the joint's `settings` into a JointDesc member, so a joint lists only the values it uses; the
 * joint type is left out and comes from the initialiser of `settings`.
 */
#include "engine/physics/limited_joints.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(HingeJoint)
KESTRO_REGISTER(ConeTwistJoint)

void HingeJoint::Describe(Describer<HingeJoint>& d) {
    d.Field("anchor", &HingeJoint::settings, &JointDesc::anchor)
        .Field("axis", &HingeJoint::settings, &JointDesc::axis)
        .Field("lower_limit", &HingeJoint::settings, &JointDesc::lower_limit)
        .Field("upper_limit", &HingeJoint::settings, &JointDesc::upper_limit);
}

void ConeTwistJoint::Describe(Describer<ConeTwistJoint>& d) {
    d.Field("anchor", &ConeTwistJoint::settings, &JointDesc::anchor)
        .Field("axis", &ConeTwistJoint::settings, &JointDesc::axis)
        .Field("swing_limit", &ConeTwistJoint::settings, &JointDesc::swing_limit)
        .Field("twist_limit", &ConeTwistJoint::settings, &JointDesc::twist_limit);
}

}  // namespace engine
