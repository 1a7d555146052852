#pragma once
// The joint components' common part: this object's rigid body joined to
// `connected_body` (or to the world when it is empty), made in their poses
// when both bodies exist. Above `break_force` newtons it breaks, and the
// component is destroyed; it also goes when either side is destroyed, so the
// other body falls free. An object without a Rigidbody is an error, logged
// once; a joint the world refuses (bad limits) is logged and left until the
// component is enabled again.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Rigidbody;

class BodyJoint : public Component {
    KESTRO_COMPONENT(BodyJoint, Component)

public:
    Ref<Rigidbody> connected_body;
    float break_force = std::numeric_limits<float>::infinity();

    bool IsJoined() const { return static_cast<bool>(joint_); }

    // Type, limits, and anchor and axis in this object's space; bodies and
    // break force are filled in by the service.
    virtual JointDesc LocalDesc() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;

    JointId joint_;
    bool had_connected_body_ = false;  // a connected side existed when the joint was made
    bool reported_ = false;            // the missing rigid body was logged
    bool refused_ = false;             // the world refused it; retried on the next enable
};

}  // namespace engine
