/*
 * Answers static physics calls by finding the current PhysicsService and passing the work to it or
 * its simulation. Queries build a shape and a layer filter, collect raw body hits, then translate
 * those bodies into colliders and scene objects. Without a service, a call logs an error under its
 * own name and returns a neutral result: false, an empty list, zero or no change. Capsule and box
 * queries share the helpers CastOne, CastAll and OverlapAll, while ray and sphere queries call the
 * simulation directly.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Callers must test the result for null; the error has already been logged, so they just return
// their neutral value.
PhysicsService* Service(const char* call) {
    PhysicsService* service = PhysicsService::Find();
    if (service == nullptr) Log::Error(std::string("Physics: ") + call + ": the world has no PhysicsService");
    return service;
}

QueryFilter Filter(int layer_mask, bool include_triggers) {
    // The cast keeps the bit pattern, so a mask of -1 becomes 0xFFFFFFFF and selects all 32 layer
    // bits.
    return QueryFilter{static_cast<uint32_t>(layer_mask), include_triggers};
}

bool ToHit(const PhysicsService& service, const PhysicsHit& found, RaycastHit& hit) {
    Collider* collider = service.ColliderOf(found.body);
    // A body with no collider cannot be reported. `hit` has not been touched yet, so the caller's
    // old contents remain.
    if (collider == nullptr) return false;
    hit.collider = collider;
    hit.object = collider->Object();
    hit.transform = collider->GetTransform();
    // Null when neither the object nor a parent has a Rigidbody.
    hit.rigidbody = collider->AttachedRigidbody();
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    return true;
}

std::vector<RaycastHit> ToHits(const PhysicsService& service, const std::vector<PhysicsHit>& found) {
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    // One scratch hit is refilled and copied for each result. Bodies without a collider are
    // dropped, so the list can be shorter than `found`, but its order is the same.
    RaycastHit hit;
    for (const PhysicsHit& each : found)
        if (ToHit(service, each, hit)) hits.push_back(hit);
    return hits;
}

// Keeps just the colliders, for overlap queries, and skips bodies that have none.
std::vector<Collider*> ToColliders(const PhysicsService& service, const std::vector<PhysicsHit>& found) {
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const PhysicsHit& hit : found)
        if (Collider* collider = service.ColliderOf(hit.body)) colliders.push_back(collider);
    return colliders;
}

// A capsule between two end-sphere centres: its shape, centre and turn from +Y.
struct CapsulePose {
    ColliderShape shape;
    Vector3 center{0.0f};
    Quaternion rotation = kIdentityRotation;
};

// The capsule shape takes its total height with caps, so a radius is added at each end. Points
// (0,0,0) and (0,2,0) with radius 0.5 give length 2, height 3 and centre (0,1,0).
CapsulePose Capsule(const Vector3& point1, const Vector3& point2, float radius) {
    const Vector3 axis = point2 - point1;
    const float length = glm::length(axis);
    CapsulePose pose{ColliderShape::Capsule(radius, length + 2.0f * radius), (point1 + point2) * 0.5f,
                     kIdentityRotation};
    // Points that nearly coincide give no usable direction, and dividing by their distance could
    // produce NaN. The capsule is then practically a sphere, so the identity rotation will do.
    if (length > 1e-6f) pose.rotation = Quaternion(kVectorUp, axis / length);
    return pose;
}

bool CastOne(const char* call, const ColliderShape& shape, const Vector3& origin, const Quaternion& rotation,
             const Vector3& direction, float max_distance, RaycastHit& hit, int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service(call);
    PhysicsHit found;
    // The order of the tests matters: the service is checked before it is used, and `found` is
    // read only after the cast reports a hit. `hit` is written only if all three succeed.
    return service != nullptr &&
           service->Simulation().ShapeCast(shape, origin, rotation, direction, max_distance, found,
                                           Filter(layer_mask, include_triggers)) &&
           ToHit(*service, found, hit);
}

// The counterpart of CastOne that returns all the hits the simulation gathers, translated by
// ToHits.
std::vector<RaycastHit> CastAll(const char* call, const ColliderShape& shape, const Vector3& origin,
                                const Quaternion& rotation, const Vector3& direction, float max_distance,
                                int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service(call);
    if (service == nullptr) return {};
    std::vector<PhysicsHit> found;
    service->Simulation().ShapeCastAll(shape, origin, rotation, direction, max_distance, found,
                                       Filter(layer_mask, include_triggers));
    return ToHits(*service, found);
}

// Overlaps have no path, so they return colliders without a point, normal or distance.
std::vector<Collider*> OverlapAll(const char* call, const ColliderShape& shape, const Vector3& center,
                                  const Quaternion& rotation, int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service(call);
    if (service == nullptr) return {};
    std::vector<PhysicsHit> found;
    service->Simulation().OverlapShape(shape, center, rotation, found, Filter(layer_mask, include_triggers));
    return ToColliders(*service, found);
}

}  // namespace

// Returns true only when the ray hits a body that maps to a collider; `hit` is left as it was
// otherwise.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float max_distance, RaycastHit& hit,
                      int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service("Raycast");
    PhysicsHit found;
    return service != nullptr &&
           service->Simulation().Raycast(origin, direction, max_distance, found, Filter(layer_mask, include_triggers)) &&
           ToHit(*service, found, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float max_distance, int layer_mask,
                      bool include_triggers) {
    RaycastHit hit;
    // For callers that need only a yes or no; the details go into a local hit and are discarded.
    return Raycast(origin, direction, max_distance, hit, layer_mask, include_triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                            int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service("RaycastAll");
    if (service == nullptr) return {};
    std::vector<PhysicsHit> found;
    // `found` stays empty when nothing is hit, and so does the returned list.
    service->Simulation().RaycastAll(origin, direction, max_distance, found, Filter(layer_mask, include_triggers));
    return ToHits(*service, found);
}

// Follows the same three steps as Raycast, with a radius swept along the direction.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float max_distance,
                         RaycastHit& hit, int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service("SphereCast");
    PhysicsHit found;
    return service != nullptr &&
           service->Simulation().SphereCast(origin, radius, direction, max_distance, found,
                                            Filter(layer_mask, include_triggers)) &&
           ToHit(*service, found, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float max_distance, int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service("SphereCastAll");
    if (service == nullptr) return {};
    std::vector<PhysicsHit> found;
    service->Simulation().SphereCastAll(origin, radius, direction, max_distance, found,
                                        Filter(layer_mask, include_triggers));
    return ToHits(*service, found);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layer_mask,
                                              bool include_triggers) {
    const PhysicsService* service = Service("OverlapSphere");
    if (service == nullptr) return {};
    std::vector<PhysicsHit> found;
    service->Simulation().OverlapSphere(center, radius, found, Filter(layer_mask, include_triggers));
    return ToColliders(*service, found);
}

// The two points are the centres of the end spheres, not the tips, so the capsule reaches one
// radius beyond each. Capsule() turns them into the centre and rotation that the cast needs.
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float max_distance, RaycastHit& hit, int layer_mask, bool include_triggers) {
    const CapsulePose capsule = Capsule(point1, point2, radius);
    return CastOne("CapsuleCast", capsule.shape, capsule.center, capsule.rotation, direction, max_distance, hit,
                   layer_mask, include_triggers);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float max_distance, int layer_mask,
                                                bool include_triggers) {
    const CapsulePose capsule = Capsule(point1, point2, radius);
    return CastAll("CapsuleCastAll", capsule.shape, capsule.center, capsule.rotation, direction, max_distance,
                   layer_mask, include_triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& half_extents, const Vector3& direction,
                      float max_distance, RaycastHit& hit, const Quaternion& orientation, int layer_mask,
                      bool include_triggers) {
    // ColliderShape::Box takes full edge lengths, so half extents are doubled: (0.5, 1, 0.5)
    // becomes a box of 1 x 2 x 1.
    return CastOne("BoxCast", ColliderShape::Box(half_extents * 2.0f), center, orientation, direction,
                   max_distance, hit, layer_mask, include_triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& half_extents,
                                            const Vector3& direction, float max_distance,
                                            const Quaternion& orientation, int layer_mask, bool include_triggers) {
    return CastAll("BoxCastAll", ColliderShape::Box(half_extents * 2.0f), center, orientation, direction,
                   max_distance, layer_mask, include_triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                               int layer_mask, bool include_triggers) {
    // Uses the same pose calculation as the capsule casts, so equal points and radius describe the
    // same volume in both.
    const CapsulePose capsule = Capsule(point1, point2, radius);
    return OverlapAll("OverlapCapsule", capsule.shape, capsule.center, capsule.rotation, layer_mask,
                      include_triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& half_extents,
                                           const Quaternion& orientation, int layer_mask, bool include_triggers) {
    return OverlapAll("OverlapBox", ColliderShape::Box(half_extents * 2.0f), center, orientation, layer_mask,
                      include_triggers);
}

// Takes layer numbers, not masks, unlike the queries above. A negative number would turn into a
// very large unsigned one in the cast.
void Physics::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
    if (PhysicsService* service = Service("IgnoreLayerCollision"))
        service->Simulation().IgnoreLayerCollision(static_cast<uint32_t>(layer_a), static_cast<uint32_t>(layer_b),
                                                   ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer_a, int layer_b) {
    const PhysicsService* service = Service("GetIgnoreLayerCollision");
    // LayersCollide answers the opposite question, hence the negation. Without a service the
    // result is false, meaning not ignored.
    return service != nullptr &&
           !service->Simulation().LayersCollide(static_cast<uint32_t>(layer_a), static_cast<uint32_t>(layer_b));
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // This pair setting lives in the service, which knows colliders, whereas layer rules live in
    // the simulation.
    if (PhysicsService* service = Service("IgnoreCollision")) service->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsService* service = Service("GetIgnoreCollision");
    return service != nullptr && service->IsCollisionIgnored(a, b);
}

int Physics::OverlapCount(const SceneObject& a, const SceneObject& b) {
    const PhysicsService* service = Service("OverlapCount");
    // Zero can mean either no overlap or no service; only the logged error tells them apart.
    return service != nullptr ? service->OverlapCount(a, b) : 0;
}

void Physics::SyncTransforms() {
    // The queries above do not make this call themselves.
    if (PhysicsService* service = Service("SyncTransforms")) service->SyncTransforms();
}

Vector3 Physics::Gravity() {
    const PhysicsService* service = Service("Gravity");
    // A zero vector is also a valid gravity setting, so it does not prove that the service is
    // absent.
    return service != nullptr ? service->Simulation().Gravity() : Vector3(0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    // Without a service the value is dropped, not kept for one created later.
    if (PhysicsService* service = Service("SetGravity")) service->Simulation().SetGravity(gravity);
}

}  // namespace engine
