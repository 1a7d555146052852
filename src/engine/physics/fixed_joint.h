#pragma once
// Holds this object's rigid body to `connected_body` (or to the world when it
// is empty) in their relative pose at the time the joint is made. Above
// `break_force` newtons it breaks, and this component is destroyed; it also
// goes when either side is destroyed, so the other body falls free.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Rigidbody;

class FixedJoint final : public Component {
    KESTRO_COMPONENT(FixedJoint, Component)

public:
    Ref<Rigidbody> connected_body;
    float break_force = std::numeric_limits<float>::infinity();

    bool IsJoined() const { return static_cast<bool>(joint_); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;

    JointId joint_;
    bool had_connected_body_ = false;  // a connected side existed when the joint was made
};

}  // namespace engine
