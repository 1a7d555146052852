#pragma once
// Plain values shared by the physics world and the component layer above it.
// Units: metres, kilograms, seconds, newtons; angles in degrees.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Slot index plus generation: a destroyed body's id never matches a new body.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no body
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

struct JointId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const JointId&, const JointId&) = default;
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// Shapes are centred on the body's pose.
struct ColliderShape {
    ShapeType type = ShapeType::Box;
    Vector3 size{1.0f};    // box: full size
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: total height along local Y, caps included
    std::vector<Vector3> vertices;  // mesh, in body space
    std::vector<uint32_t> indices;  // mesh, three per triangle

    static ColliderShape Box(const Vector3& size);
    static ColliderShape Sphere(float radius);
    static ColliderShape Capsule(float radius, float height);
    static ColliderShape Mesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
};

enum class BodyType { Static, Kinematic, Dynamic };

// How a dynamic body moves; the other kinds ignore it.
struct BodyMotion {
    float mass = 1.0f;
    bool use_gravity = true;
    float linear_damping = 0.0f;  // per second: velocity decays as exp(-damping * t)
    float angular_damping = 0.05f;
    friend bool operator==(const BodyMotion&, const BodyMotion&) = default;
};

struct BodyDesc {
    ColliderShape shape;
    BodyType type = BodyType::Static;
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;
    uint32_t layer = 0;
    uint32_t excluded_layers = 0;  // bit per layer this body never touches
    bool is_trigger = false;
    bool enabled = true;
    uint64_t user_data = 0;
    float friction = 0.6f;
    float restitution = 0.0f;
    // Dynamic bodies only.
    BodyMotion motion;
    bool freeze_rotation = false;
};

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // like Force but ignores mass
    Impulse,         // newton-seconds, applied now
    VelocityChange,  // applied now, ignores mass
};

// The capsule character controller. Its position is the capsule's centre.
struct CharacterDesc {
    Vector3 position{0.0f};
    float radius = 0.4f;
    float height = 1.8f;        // total, caps included; at least 2 * radius
    float step_offset = 0.3f;   // tallest ledge it walks up
    float slope_limit = 45.0f;  // degrees; steeper ground is a wall
    float skin_width = 0.02f;   // gap kept to surfaces
    uint32_t layer = 0;
    uint32_t excluded_layers = 0;
    bool enabled = true;
    uint64_t user_data = 0;
    // Moves with the kinematic body it stands on (only motion made with MoveKinematic).
    bool ride_platforms = true;
};

// A body the character ran into during one move, at its first contact.
struct CharacterHit {
    BodyId body;
    uint64_t user_data = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // from the body towards the character
};

struct CharacterMoveResult {
    bool grounded = false;
    bool hit_sides = false;
    bool hit_above = false;
    bool hit_below = false;
    BodyId ground_body;  // what it stands on, when grounded
    Vector3 ground_normal{0.0f, 1.0f, 0.0f};
    std::vector<CharacterHit> hits;  // one per body, the ground included
};

struct QueryFilter {
    uint32_t layer_mask = kAllLayers;
    bool include_triggers = true;
};

struct PhysicsHit {
    BodyId body;
    uint64_t user_data = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

enum class TriggerEventType { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerEventType type = TriggerEventType::Enter;
    BodyId trigger;
    BodyId other;
    uint64_t trigger_user_data = 0;
    uint64_t other_user_data = 0;
    bool destroyed = false;  // exit raised because one side was destroyed
};

enum class CollisionEventType { Enter, Exit };

// body_a has the lower slot index. Normal points from b towards a;
// relative_velocity is velocity(a) - velocity(b) just before the contact.
struct CollisionEvent {
    CollisionEventType type = CollisionEventType::Enter;
    BodyId body_a;
    BodyId body_b;
    uint64_t user_data_a = 0;
    uint64_t user_data_b = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 relative_velocity{0.0f};
    bool destroyed = false;  // exit raised because one side was destroyed
};

enum class JointType { Fixed, Hinge, ConeTwist };

// A joint between `a` and `b` (invalid: the world), made in the bodies'
// current poses. Anchor and axis are in world space; limits in degrees.
struct JointDesc {
    JointType type = JointType::Fixed;
    BodyId a{};
    BodyId b{};
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};  // hinge: turning axis; cone-twist: twist axis
    float lower_limit = -180.0f;     // hinge, around the axis
    float upper_limit = 180.0f;
    float swing_limit = 45.0f;       // cone-twist: cone half-angle away from the axis
    float twist_limit = 45.0f;       // cone-twist: turn either way about the axis
    float break_force = std::numeric_limits<float>::infinity();
};

struct JointBreakEvent {
    JointId joint;
    BodyId body_a;
    BodyId body_b;
};

// Everything one Step produced, valid until the next Step.
struct PhysicsEvents {
    std::vector<TriggerEvent> triggers;
    std::vector<CollisionEvent> collisions;
    std::vector<JointBreakEvent> joint_breaks;
};

}  // namespace engine

template <>
struct std::hash<engine::BodyId> {
    size_t operator()(const engine::BodyId& id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
    }
};
