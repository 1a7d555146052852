#pragma once
// What game code asks of physics: casts and overlaps against the colliders of
// the current world, the collision matrix, and the contact record given to
// OnCollisionEnter. Casts ignore trigger colliders unless asked, and the
// default mask skips layer 2 ("Ignore Raycast"). Casts see every collider as
// of the last physics step or the moment it was enabled; call SyncTransforms
// first to see transforms moved since.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kEveryLayer = -1;

// Hits and contacts hold handles: they may be kept past the life of what they name.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;  // the collider's attached rigid body, if any
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

// Given to OnCollisionEnter of each side: everything is about the other side,
// except the normal, which points from the other side towards the receiver.
struct Collision {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<Rigidbody> rigidbody;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 relative_velocity{0.0f};  // the other side's velocity minus the receiver's
};

class CharacterController;

// Given to OnControllerColliderHit on the controller's object, once per
// collider touched in one Move, the ground included.
struct ControllerColliderHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<Rigidbody> rigidbody;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};          // from the collider towards the controller
    Vector3 move_direction{0.0f};  // of the Move, unit length (zero for no move)
    float move_length = 0.0f;
};

class Physics {
public:
    static bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance, RaycastHit& hit,
                        int layer_mask = kDefaultRaycastLayers, bool include_triggers = false);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance = 1e4f,
                        int layer_mask = kDefaultRaycastLayers, bool include_triggers = false);
    // Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                              int layer_mask = kDefaultRaycastLayers, bool include_triggers = false);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float max_distance,
                           RaycastHit& hit, int layer_mask = kDefaultRaycastLayers, bool include_triggers = false);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float max_distance, int layer_mask = kDefaultRaycastLayers,
                                                 bool include_triggers = false);
    // The capsule runs between the centres of its two end spheres.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            float max_distance, RaycastHit& hit, int layer_mask = kDefaultRaycastLayers,
                            bool include_triggers = false);
    static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                  const Vector3& direction, float max_distance,
                                                  int layer_mask = kDefaultRaycastLayers,
                                                  bool include_triggers = false);
    static bool BoxCast(const Vector3& center, const Vector3& half_extents, const Vector3& direction,
                        float max_distance, RaycastHit& hit, const Quaternion& orientation = kIdentityRotation,
                        int layer_mask = kDefaultRaycastLayers, bool include_triggers = false);
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& half_extents,
                                              const Vector3& direction, float max_distance,
                                              const Quaternion& orientation = kIdentityRotation,
                                              int layer_mask = kDefaultRaycastLayers, bool include_triggers = false);
    // Colliders touching the shape; for the sphere nearest surface first.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layer_mask = kEveryLayer,
                                                bool include_triggers = false);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                                 int layer_mask = kEveryLayer, bool include_triggers = false);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& half_extents,
                                             const Quaternion& orientation = kIdentityRotation,
                                             int layer_mask = kEveryLayer, bool include_triggers = false);

    static void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer_a, int layer_b);
    // Kept while both colliders exist, whatever happens to their bodies.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // How many trigger overlaps there are now between colliders of `a` and of
    // `b` (either as the trigger). Inside an enter handler 1 means "the first
    // collider of that object came in"; inside an exit handler 0 means "the last
    // one left".
    static int OverlapCount(const SceneObject& a, const SceneObject& b);

    // Pushes transforms moved since the last step into the world now.
    static void SyncTransforms();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
