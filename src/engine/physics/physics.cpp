#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

PhysicsService* Service(const char* call) {
    PhysicsService* service = PhysicsService::Find();
    if (service == nullptr) Log::Error(std::string("Physics: ") + call + ": the world has no PhysicsService");
    return service;
}

QueryFilter Filter(int layer_mask, bool include_triggers) {
    return QueryFilter{static_cast<uint32_t>(layer_mask), include_triggers};
}

bool ToHit(const PhysicsService& service, const PhysicsHit& found, RaycastHit& hit) {
    Collider* collider = service.ColliderOf(found.body);
    if (collider == nullptr) return false;
    hit.collider = collider;
    hit.object = collider->Object();
    hit.transform = collider->GetTransform();
    hit.rigidbody = collider->AttachedRigidbody();
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    return true;
}

std::vector<RaycastHit> ToHits(const PhysicsService& service, const std::vector<PhysicsHit>& found) {
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    RaycastHit hit;
    for (const PhysicsHit& each : found)
        if (ToHit(service, each, hit)) hits.push_back(hit);
    return hits;
}

}  // namespace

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
    return Raycast(origin, direction, max_distance, hit, layer_mask, include_triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                            int layer_mask, bool include_triggers) {
    const PhysicsService* service = Service("RaycastAll");
    if (service == nullptr) return {};
    std::vector<PhysicsHit> found;
    service->Simulation().RaycastAll(origin, direction, max_distance, found, Filter(layer_mask, include_triggers));
    return ToHits(*service, found);
}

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
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const PhysicsHit& hit : found)
        if (Collider* collider = service->ColliderOf(hit.body)) colliders.push_back(collider);
    return colliders;
}

void Physics::IgnoreLayerCollision(int layer_a, int layer_b, bool ignore) {
    if (PhysicsService* service = Service("IgnoreLayerCollision"))
        service->Simulation().IgnoreLayerCollision(static_cast<uint32_t>(layer_a), static_cast<uint32_t>(layer_b),
                                                   ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer_a, int layer_b) {
    const PhysicsService* service = Service("GetIgnoreLayerCollision");
    return service != nullptr &&
           !service->Simulation().LayersCollide(static_cast<uint32_t>(layer_a), static_cast<uint32_t>(layer_b));
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsService* service = Service("IgnoreCollision")) service->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsService* service = Service("GetIgnoreCollision");
    return service != nullptr && service->IsCollisionIgnored(a, b);
}

int Physics::OverlapCount(const SceneObject& a, const SceneObject& b) {
    const PhysicsService* service = Service("OverlapCount");
    return service != nullptr ? service->OverlapCount(a, b) : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsService* service = Service("SyncTransforms")) service->SyncTransforms();
}

Vector3 Physics::Gravity() {
    const PhysicsService* service = Service("Gravity");
    return service != nullptr ? service->Simulation().Gravity() : Vector3(0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsService* service = Service("SetGravity")) service->Simulation().SetGravity(gravity);
}

}  // namespace engine
