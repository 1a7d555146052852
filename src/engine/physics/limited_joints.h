#pragma once
// Joints with limits, for limbs: `anchor` and `axis` are in this object's
// space, angles in degrees.
#include "engine/physics/body_joint.h"

namespace engine {

// Turns about `axis` through `anchor`, between the two limits (-180..180).
class HingeJoint final : public BodyJoint {
    KESTRO_COMPONENT(HingeJoint, BodyJoint)

public:
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    float lower_limit = -180.0f;
    float upper_limit = 180.0f;

    JointDesc LocalDesc() const override;
};

// A ball joint at `anchor`: `axis` swings up to swing_limit away and twists
// up to twist_limit either way about itself.
class ConeTwistJoint final : public BodyJoint {
    KESTRO_COMPONENT(ConeTwistJoint, BodyJoint)

public:
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    float swing_limit = 45.0f;
    float twist_limit = 45.0f;

    JointDesc LocalDesc() const override;
};

}  // namespace engine
