#pragma once
// Joints with limits, for limbs. Each holds the joint description it hands to
// the physics world: `anchor` and `axis` in this object's space, angles in
// degrees; bodies and break force are filled in by the service.
#include "engine/physics/body_joint.h"

namespace engine {

// Turns about `axis` through `anchor`, between the two limits (-180..180).
class HingeJoint final : public BodyJoint {
    KESTRO_COMPONENT(HingeJoint, BodyJoint)

public:
    JointDesc settings{.type = JointType::Hinge};  // anchor, axis, lower_limit, upper_limit

    JointDesc LocalDesc() const override { return settings; }
};

// A ball joint at `anchor`: `axis` swings up to swing_limit away and twists
// up to twist_limit either way about itself.
class ConeTwistJoint final : public BodyJoint {
    KESTRO_COMPONENT(ConeTwistJoint, BodyJoint)

public:
    JointDesc settings{.type = JointType::ConeTwist};  // anchor, axis, swing_limit, twist_limit

    JointDesc LocalDesc() const override { return settings; }
};

}  // namespace engine
