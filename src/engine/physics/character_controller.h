#pragma once
// The player's capsule mover: an upright capsule that Move() sweeps with
// collide-and-slide, climbing steps up to step_offset and treating slopes
// steeper than slope_limit as walls. Gravity is the caller's: add it to the
// displacement. It stands on and rides kinematic platforms (bodies with a
// kinematic Rigidbody moved through their transform). Setting its transform
// teleports it; physics never undoes that.
#include <cstdint>

#include "engine/core/describer_fwd.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

class CharacterController final : public Collider {
    KESTRO_COMPONENT(CharacterController, Collider)

public:
    float height = 2.0f;  // total, caps included
    float radius = 0.5f;
    Vector3 center{0.0f};
    float step_offset = 0.3f;
    float slope_limit = 45.0f;  // degrees
    float skin_width = 0.02f;

    // Moves at once and updates the transform; returns CollisionFlags bits.
    uint32_t Move(const Vector3& displacement);
    bool IsGrounded() const { return grounded_; }
    // Of the last Move: displacement made divided by the frame time.
    Vector3 Velocity() const { return velocity_; }
    uint32_t LastCollisionFlags() const { return flags_; }
    // Of the last Move; the ground collider is empty when not grounded.
    Vector3 GroundNormal() const { return ground_normal_; }
    Collider* GroundCollider() const { return ground_collider_.Get(); }
    // Moves there at once, without sweeping; Velocity() reads zero until the next Move.
    void Teleport(const Vector3& position);
    // Replaces Velocity().y until the next Move, for code that integrates its
    // own gravity from the last velocity (a jump or a ledge pull).
    void SetVerticalVelocity(float velocity) { velocity_.y = velocity; }

    ColliderShape BuildShape() const override;
    Vector3 LocalCenter() const override { return center; }
    // Radius and height as built: scaled, height at least twice the radius.
    float ScaledRadius() const;
    float ScaledHeight() const;

protected:
    uint64_t ShapeKey() const override;

private:
    friend class PhysicsService;

    bool grounded_ = false;
    uint32_t flags_ = kCollisionNone;
    Vector3 velocity_{0.0f};
    Vector3 ground_normal_{0.0f, 1.0f, 0.0f};
    Ref<Collider> ground_collider_;
};

}  // namespace engine
