/*
 * Turns collider components into what the physics world needs: a scaled shape, a body pose and a
 * key that shows when the shape must be rebuilt. The enable, disable and destroy hooks pass the
 * collider to the PhysicsService, and the shape code reads the object's transform afresh on each
 * call. Sizes use the absolute scale, while centre offsets keep its sign, so a mirrored object
 * moves its shape to the other side without giving it a negative size.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/describer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

Vector3 AbsScale(const Transform& transform) { return glm::abs(transform.LossyScale()); }

float MaxOf(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

KESTRO_REGISTER(Collider)
KESTRO_REGISTER(BoxCollider)
KESTRO_REGISTER(SphereCollider)
KESTRO_REGISTER(CapsuleCollider)

void Collider::Describe(Describer<Collider>& d) {
    d.Field("is_trigger", &Collider::is_trigger).Field("exclude_layers", &Collider::exclude_layers);
}

void BoxCollider::Describe(Describer<BoxCollider>& d) {
    d.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void SphereCollider::Describe(Describer<SphereCollider>& d) {
    d.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Describe(Describer<CapsuleCollider>& d) {
    d.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

uint64_t HashShapeValues(std::initializer_list<float> values) {
    uint64_t hash = 1469598103934665603ull;
    // Mixes the raw bits of each float in order, so swapping two values changes the hash, and 0.0
    // and -0.0 hash differently.
    for (float value : values) hash = (hash ^ std::bit_cast<uint32_t>(value)) * 1099511628211ull;
    return hash;
}

Collider::~Collider() {
    // The derived collider is already gone here, so ForgetCollider must not rely on its overrides,
    // such as BuildShape.
    if (service_ != nullptr) service_->ForgetCollider(*this, false);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const { return Object().GetComponentInParent<Rigidbody>(); }

Vector3 Collider::BodyPosition() const {
    const Transform& transform = GetTransform();
    // Scale, then rotate, then move: centre (0,1,0) at scale 2 on an unrotated object at (5,0,0)
    // gives (5,2,0).
    return transform.Position() + transform.Rotation() * (LocalCenter() * transform.LossyScale());
}

Quaternion Collider::BodyRotation() const { return GetTransform().Rotation() * ShapeRotation(); }

void Collider::OnEnable() {
    if (PhysicsService* service = PhysicsService::Find()) service->EnableCollider(*this);
}

void Collider::OnDisable() {
    // Uses the stored service rather than Find(), so the call reaches the one that holds this
    // collider.
    if (service_ != nullptr) service_->DisableCollider(*this);
}

void Collider::OnDestroy() {
    if (service_ != nullptr) service_->ForgetCollider(*this, true);
}

ColliderShape BoxCollider::BuildShape() const { return ColliderShape::Box(size * AbsScale(GetTransform())); }

uint64_t BoxCollider::ShapeKey() const {
    const Vector3 scale = GetTransform().LossyScale();
    return HashShapeValues({size.x, size.y, size.z, center.x, center.y, center.z, scale.x, scale.y, scale.z});
}

ColliderShape SphereCollider::BuildShape() const {
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1,3,2) gives
    // 1.5.
    return ColliderShape::Sphere(radius * MaxOf(AbsScale(GetTransform())));
}

uint64_t SphereCollider::ShapeKey() const {
    const Vector3 scale = GetTransform().LossyScale();
    return HashShapeValues({radius, center.x, center.y, center.z, scale.x, scale.y, scale.z});
}

ColliderShape CapsuleCollider::BuildShape() const {
    const Vector3 scale = AbsScale(GetTransform());
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    const float scaled_radius = radius * across;
    // The height never drops below the two caps. Along Y with radius 0.5, height 2 and scale
    // (2,1,3), the radius becomes 1.5 and the height max(2, 3) = 3, which is a sphere.
    return ColliderShape::Capsule(scaled_radius, std::max(height * scale[axis], 2.0f * scaled_radius));
}

Quaternion CapsuleCollider::ShapeRotation() const {
    // The world's capsules stand along Y.
    switch (direction) {
        case CapsuleDirection::X: return AngleAxis(-90.0f, kVectorForward);
        case CapsuleDirection::Z: return AngleAxis(90.0f, kVectorRight);
        default: return kIdentityRotation;
    }
}

uint64_t CapsuleCollider::ShapeKey() const {
    const Vector3 scale = GetTransform().LossyScale();
    return HashShapeValues({radius, height, static_cast<float>(direction), center.x, center.y, center.z, scale.x,
                            scale.y, scale.z});
}

}  // namespace engine
