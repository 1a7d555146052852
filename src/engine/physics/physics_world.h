#pragma once
// One physics world per loaded scene: bodies, filtering, joints, queries,
// character controllers and the contact events of each fixed step.
// Calls with an unknown id log an error and do nothing (getters return defaults).
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

struct PhysicsWorldImpl;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const Vector3& gravity = Vector3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;

    // --- Bodies. Returns an invalid id (and logs why) on bad input.
    BodyId CreateBody(const BodyDesc& desc);
    // Raises exit events for everything it touched, delivered with the next Step.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    BodyType Type(BodyId body) const;

    // Teleports; kinematic platforms moved this way do not carry characters.
    void SetPose(BodyId body, const Vector3& position, const Quaternion& rotation);
    void SetPosition(BodyId body, const Vector3& position);
    Vector3 Position(BodyId body) const;
    Quaternion Rotation(BodyId body) const;
    // Kinematic bodies: reach this pose at the end of the next Step, pushing
    // dynamic bodies and carrying characters that stand on them.
    void MoveKinematic(BodyId body, const Vector3& position, const Quaternion& rotation);

    // Disabling forgets every contact silently; enabling again starts fresh.
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;
    void SetTrigger(BodyId body, bool is_trigger);
    bool IsTrigger(BodyId body) const;
    void SetLayer(BodyId body, uint32_t layer);
    uint32_t Layer(BodyId body) const;
    void SetExcludedLayers(BodyId body, uint32_t excluded_layers);
    void SetUserData(BodyId body, uint64_t user_data);
    uint64_t UserData(BodyId body) const;

    // --- Dynamic bodies.
    Vector3 LinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, const Vector3& velocity);
    Vector3 AngularVelocity(BodyId body) const;  // radians per second
    void SetAngularVelocity(BodyId body, const Vector3& velocity);
    void AddForce(BodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Applies the members that differ from the body's; an invalid one is refused and logged.
    void SetMotion(BodyId body, const BodyMotion& motion);
    void SetFreezeRotation(BodyId body, bool freeze);

    // --- Filtering. All layers collide with each other by default.
    void IgnoreLayerCollision(uint32_t layer_a, uint32_t layer_b, bool ignore = true);
    bool LayersCollide(uint32_t layer_a, uint32_t layer_b) const;
    void IgnoreCollision(BodyId a, BodyId b, bool ignore = true);
    bool IsCollisionIgnored(BodyId a, BodyId b) const;

    // --- Joints. An invalid `b` joins `a` to the world. Removed when either
    // body is destroyed; breaks (with an event) above break_force newtons.
    JointId CreateJoint(const JointDesc& desc);
    JointId CreateFixedJoint(BodyId a, BodyId b,
                             float break_force = std::numeric_limits<float>::infinity());
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;

    // --- Queries. Disabled bodies are never hit; All/Overlap results are sorted
    // by distance, one hit per body, and replace the contents of `hits`.
    bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance,
                 PhysicsHit& hit, const QueryFilter& filter = {}) const;
    int RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                   std::vector<PhysicsHit>& hits, const QueryFilter& filter = {}) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float max_distance, PhysicsHit& hit, const QueryFilter& filter = {}) const;
    int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                      float max_distance, std::vector<PhysicsHit>& hits,
                      const QueryFilter& filter = {}) const;
    // Distance is from the centre to the body's surface (0 when inside).
    int OverlapSphere(const Vector3& center, float radius, std::vector<PhysicsHit>& hits,
                      const QueryFilter& filter = {}) const;
    // The same for a box, sphere or capsule turned by `rotation` (meshes are
    // refused). Overlaps of boxes and capsules report distance 0.
    bool ShapeCast(const ColliderShape& shape, const Vector3& origin, const Quaternion& rotation,
                   const Vector3& direction, float max_distance, PhysicsHit& hit,
                   const QueryFilter& filter = {}) const;
    int ShapeCastAll(const ColliderShape& shape, const Vector3& origin, const Quaternion& rotation,
                     const Vector3& direction, float max_distance, std::vector<PhysicsHit>& hits,
                     const QueryFilter& filter = {}) const;
    int OverlapShape(const ColliderShape& shape, const Vector3& center, const Quaternion& rotation,
                     std::vector<PhysicsHit>& hits, const QueryFilter& filter = {}) const;

    // --- Character controllers: kinematic capsules with a body id of their own
    // (DestroyBody, SetPosition, SetEnabled, layers and queries work on it).
    // The caller applies gravity through the displacement.
    BodyId CreateCharacter(const CharacterDesc& desc);
    CharacterMoveResult MoveCharacter(BodyId character, const Vector3& displacement);
    bool IsGrounded(BodyId character) const;
    BodyId GroundBody(BodyId character) const;

    // Simulates one fixed step, then gathers the contact events.
    const PhysicsEvents& Step(float dt);

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
