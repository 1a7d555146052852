#pragma once
// A rigid body: makes the first collider on its object move under physics
// (or, when kinematic, follow its transform and push what it meets). The
// fields are read by the PhysicsService before every step, so setting them at
// any time takes effect on the next step. Without a collider on the same
// object it does nothing.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;

// Bit values of `constraints`, as scene files write them. Any rotation bit
// freezes all rotation; position bits are not supported.
enum RigidbodyConstraint : int {
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezeRotation = 112,
};

class Rigidbody final : public Component {
    KESTRO_COMPONENT(Rigidbody, Component)

public:
    bool is_kinematic = false;
    // Handed to the body whole when it changed; scenes write the dampings as
    // "drag" and "angular_drag".
    BodyMotion settings;
    int constraints = 0;

    // Velocities read and write the simulated body; set before the body exists
    // they are kept and applied when it is made.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& velocity);

    // Force and Acceleration apply over the next step, Impulse and
    // VelocityChange at once. Ignored while the body does not exist or is kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The collider this rigid body simulates; null until one is registered.
    Collider* BodyCollider() const { return body_collider_; }
    bool FreezesRotation() const { return (constraints & kFreezeRotation) != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsService;

    BodyId LiveBody() const;

    Collider* body_collider_ = nullptr;
    Vector3 pending_velocity_{0.0f};
    Vector3 pending_angular_velocity_{0.0f};
    // Values last given to the world, to apply only changes.
    BodyMotion applied_settings_;
    bool applied_freeze_ = false;
};

}  // namespace engine
