#pragma once
// Holds this object's rigid body to the connected one (or the world) in their
// relative pose at the time the joint is made.
#include "engine/physics/body_joint.h"

namespace engine {

class FixedJoint final : public BodyJoint {
    KESTRO_COMPONENT(FixedJoint, BodyJoint)

public:
    JointDesc LocalDesc() const override { return {}; }
};

}  // namespace engine
