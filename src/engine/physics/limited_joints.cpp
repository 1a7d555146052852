#include "engine/physics/limited_joints.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(HingeJoint)
KESTRO_REGISTER(ConeTwistJoint)

void HingeJoint::Describe(Describer<HingeJoint>& d) {
    d.Field("anchor", &HingeJoint::anchor)
        .Field("axis", &HingeJoint::axis)
        .Field("lower_limit", &HingeJoint::lower_limit)
        .Field("upper_limit", &HingeJoint::upper_limit);
}

void ConeTwistJoint::Describe(Describer<ConeTwistJoint>& d) {
    d.Field("anchor", &ConeTwistJoint::anchor)
        .Field("axis", &ConeTwistJoint::axis)
        .Field("swing_limit", &ConeTwistJoint::swing_limit)
        .Field("twist_limit", &ConeTwistJoint::twist_limit);
}

JointDesc HingeJoint::LocalDesc() const {
    JointDesc desc;
    desc.type = JointType::Hinge;
    desc.anchor = anchor;
    desc.axis = axis;
    desc.lower_limit = lower_limit;
    desc.upper_limit = upper_limit;
    return desc;
}

JointDesc ConeTwistJoint::LocalDesc() const {
    JointDesc desc;
    desc.type = JointType::ConeTwist;
    desc.anchor = anchor;
    desc.axis = axis;
    desc.swing_limit = swing_limit;
    desc.twist_limit = twist_limit;
    return desc;
}

}  // namespace engine
