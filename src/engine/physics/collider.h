#pragma once
// Collider components: the shapes game objects collide with. Each enabled
// collider on an active object is one body in the scene's PhysicsWorld, owned
// by the PhysicsService. Its body type follows from the object:
//   - the first collider on an object with a Rigidbody is that rigid body
//     (dynamic, or kinematic when isKinematic);
//   - any other collider under a Rigidbody (a child, or a second collider)
//     is kinematic and follows its transform;
//   - everything else is static (moved only by teleports).
// Sizes are in the object's local space, scaled by its lossy scale.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsService;
class Rigidbody;

enum class ColliderMode { Static, Kinematic, Dynamic, Character };

class Collider : public Component {
    KESTRO_COMPONENT(Collider, Component)

public:
    ~Collider() override;

    bool is_trigger = false;
    int exclude_layers = 0;  // bit per layer this collider never touches

    // The Rigidbody on this object or the nearest parent; null when none.
    Ref<Rigidbody> AttachedRigidbody() const;
    BodyId Body() const { return body_; }
    // The service holding its body; null while it has none.
    PhysicsService* Service() const { return service_; }

    // The shape as built for the world (scaled, centred on BodyPosition()).
    virtual ColliderShape BuildShape() const = 0;
    Vector3 BodyPosition() const;
    Quaternion BodyRotation() const;
    // Local offset of the shape from the object's origin.
    virtual Vector3 LocalCenter() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Extra turn of the shape relative to the object (capsules along X or Z).
    virtual Quaternion ShapeRotation() const { return kIdentityRotation; }
    // A value that changes whenever BuildShape would give another shape.
    virtual uint64_t ShapeKey() const = 0;

private:
    friend class PhysicsService;

    PhysicsService* service_ = nullptr;  // set while registered
    uint32_t slot_ = 0;                  // in the service's collider table
    BodyId body_;
    ColliderMode mode_ = ColliderMode::Static;
    uint64_t built_key_ = 0;
    uint32_t built_layer_ = 0;
    uint32_t built_excluded_ = 0;
    bool built_trigger_ = false;
    Vector3 synced_position_{0.0f};  // the transform pose the body last matched
    Quaternion synced_rotation_ = kIdentityRotation;
};

class BoxCollider final : public Collider {
    KESTRO_COMPONENT(BoxCollider, Collider)

public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    ColliderShape BuildShape() const override;
    Vector3 LocalCenter() const override { return center; }

protected:
    uint64_t ShapeKey() const override;
};

class SphereCollider final : public Collider {
    KESTRO_COMPONENT(SphereCollider, Collider)

public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    ColliderShape BuildShape() const override;
    Vector3 LocalCenter() const override { return center; }

protected:
    uint64_t ShapeKey() const override;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::string_view kNames[] = {"X", "Y", "Z"};
};

class CapsuleCollider final : public Collider {
    KESTRO_COMPONENT(CapsuleCollider, Collider)

public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // total, caps included
    CapsuleDirection direction = CapsuleDirection::Y;

    ColliderShape BuildShape() const override;
    Vector3 LocalCenter() const override { return center; }

protected:
    Quaternion ShapeRotation() const override;
    uint64_t ShapeKey() const override;
};

// Hashes the floats that make up a shape, for ShapeKey.
uint64_t HashShapeValues(std::initializer_list<float> values);

}  // namespace engine
