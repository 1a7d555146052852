// Ray, sphere-cast and overlap queries. The filter is one AND on the body's
// layer bit plus a flag test, and the closest-hit paths allocate nothing.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/ray_cast.h"

namespace engine {
namespace {

// Longer queries lose precision; "infinite" rays are cut here.
constexpr float kMaxQueryDistance = 10000.0f;

bool Accepts(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    if ((uint32_t(proxy->m_collisionFilterGroup) & filter.layer_mask) == 0) return false;
    return filter.include_triggers ||
           static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
}

// A cast along `direction` for `max_distance`: the unit direction and length,
// or false (logged) when the input is unusable.
bool CastInput(std::string_view call, const Vector3& origin, const Vector3& direction,
               float max_distance, btVector3& unit, float& length) {
    const float direction_length = glm::length(direction);
    if (!std::isfinite(origin.x + origin.y + origin.z)) {
        PhysicsError(call, "origin is not finite");
        return false;
    }
    if (!(direction_length > 1e-12f) || !std::isfinite(direction_length)) {
        PhysicsError(call, "direction is zero or not finite");
        return false;
    }
    if (!(max_distance >= 0.0f)) {
        PhysicsError(call, "max distance must not be negative");
        return false;
    }
    unit = ToBullet(direction / direction_length);
    length = std::min(max_distance, kMaxQueryDistance);
    return true;
}

bool RadiusInput(std::string_view call, float radius) {
    if (radius > 0.0f && std::isfinite(radius)) return true;
    PhysicsError(call, "radius must be positive");
    return false;
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool in_world) {
    btVector3 world = in_world ? normal : object->getWorldTransform().getBasis() * normal;
    return world.safeNormalize();
}

// All-hits results hold one hit per body, the nearest.
void KeepNearest(std::vector<PhysicsHit>& hits, const PhysicsHit& hit) {
    for (PhysicsHit& existing : hits) {
        if (existing.body == hit.body) {
            if (hit.distance < existing.distance) existing = hit;
            return;
        }
    }
    hits.push_back(hit);
}

int SortByDistance(std::vector<PhysicsHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.body.index < b.body.index;
    });
    return int(hits.size());
}

PhysicsHit MakeHit(const PhysicsWorldImpl& impl, const btCollisionObject* object,
                   const btVector3& point, const btVector3& normal, float distance) {
    PhysicsHit hit;
    hit.body = impl.IdOf(object);
    hit.user_data = impl.bodies[hit.body.index].user_data;
    hit.point = ToEngine(point);
    hit.normal = ToEngine(normal);
    hit.distance = distance;
    return hit;
}

struct QueryRayFilter final : RayFilter {
    explicit QueryRayFilter(const QueryFilter& query) : query(query) {}
    bool Accepts(const btBroadphaseProxy* proxy) const override { return engine::Accepts(query, proxy); }
    const QueryFilter& query;
};

struct ClosestRayHit final : RayHitSink {
    btScalar OnHit(const btCollisionObject* hit_object, btScalar hit_fraction,
                   const btVector3& hit_normal) override {
        if (hit_fraction < fraction) {
            object = hit_object;
            fraction = hit_fraction;
            normal = hit_normal;
        }
        return fraction;  // only nearer hits matter now
    }
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

struct AllRayHits final : RayHitSink {
    AllRayHits(const PhysicsWorldImpl& impl, const btVector3& from, const btVector3& direction,
               float length, std::vector<PhysicsHit>& hits)
        : impl(impl), from(from), direction(direction), length(length), hits(hits) {}
    btScalar OnHit(const btCollisionObject* object, btScalar fraction, const btVector3& normal) override {
        const float distance = fraction * length;
        KeepNearest(hits, MakeHit(impl, object, from + direction * distance, normal, distance));
        return 1;
    }
    const PhysicsWorldImpl& impl;
    btVector3 from;
    btVector3 direction;
    float length;
    std::vector<PhysicsHit>& hits;
};

// Sphere sweeps: `hits` null keeps only the closest.
struct SphereSweep : btCollisionWorld::ConvexResultCallback {
    SphereSweep(const PhysicsWorldImpl& impl, const QueryFilter& filter, float length,
                std::vector<PhysicsHit>* hits)
        : impl(impl), filter(filter), length(length), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool in_world) override {
        const PhysicsHit hit = MakeHit(impl, result.m_hitCollisionObject, result.m_hitPointLocal,
                                       WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, in_world),
                                       result.m_hitFraction * length);
        if (hits) {
            KeepNearest(*hits, hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        closest = hit;
        return result.m_hitFraction;
    }
    const PhysicsWorldImpl& impl;
    const QueryFilter& filter;
    float length;
    std::vector<PhysicsHit>* hits;
    PhysicsHit closest;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const PhysicsWorldImpl& impl, const QueryFilter& filter,
                  const btCollisionObject* probe, float radius, std::vector<PhysicsHit>& hits)
        : impl(impl), filter(filter), probe(probe), radius(radius), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        if (point.getDistance() > 0) return 0;
        // The normal points from the body towards the sphere.
        const bool other_is_b = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other = (other_is_b ? wrap1 : wrap0)->getCollisionObject();
        const btVector3 surface = other_is_b ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        const btVector3 normal = other_is_b ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        KeepNearest(hits, MakeHit(impl, other, surface, normal,
                                  std::max(0.0f, radius + point.getDistance())));
        return 0;
    }
    const PhysicsWorldImpl& impl;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    float radius;
    std::vector<PhysicsHit>& hits;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float max_distance,
                           PhysicsHit& hit, const QueryFilter& filter) const {
    btVector3 unit;
    float length;
    if (!CastInput("Raycast", origin, direction, max_distance, unit, length) || length <= 0.0f) {
        return false;
    }
    const btVector3 from = ToBullet(origin);
    ClosestRayHit closest;
    CastRay(*impl_->broadphase, from, from + unit * length, QueryRayFilter(filter), closest);
    if (!closest.object) return false;
    const float distance = closest.fraction * length;
    hit = MakeHit(*impl_, closest.object, from + unit * distance, closest.normal, distance);
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                             std::vector<PhysicsHit>& hits, const QueryFilter& filter) const {
    hits.clear();
    btVector3 unit;
    float length;
    if (!CastInput("RaycastAll", origin, direction, max_distance, unit, length) || length <= 0.0f) {
        return 0;
    }
    const btVector3 from = ToBullet(origin);
    AllRayHits all(*impl_, from, unit, length, hits);
    CastRay(*impl_->broadphase, from, from + unit * length, QueryRayFilter(filter), all);
    return SortByDistance(hits);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float max_distance, PhysicsHit& hit, const QueryFilter& filter) const {
    btVector3 unit;
    float length;
    if (!CastInput("SphereCast", origin, direction, max_distance, unit, length) ||
        !RadiusInput("SphereCast", radius) || length <= 0.0f) {
        return false;
    }
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), from.getOrigin() + unit * length);
    SphereSweep sweep(*impl_, filter, length, nullptr);
    impl_->world->convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.hasHit()) return false;
    hit = sweep.closest;
    return true;
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                float max_distance, std::vector<PhysicsHit>& hits,
                                const QueryFilter& filter) const {
    hits.clear();
    btVector3 unit;
    float length;
    if (!CastInput("SphereCastAll", origin, direction, max_distance, unit, length) ||
        !RadiusInput("SphereCastAll", radius) || length <= 0.0f) {
        return 0;
    }
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), from.getOrigin() + unit * length);
    SphereSweep sweep(*impl_, filter, length, &hits);
    impl_->world->convexSweepTest(&sphere, from, to, sweep);
    return SortByDistance(hits);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<PhysicsHit>& hits,
                                const QueryFilter& filter) const {
    hits.clear();
    if (!std::isfinite(center.x + center.y + center.z)) {
        PhysicsError("OverlapSphere", "center is not finite");
        return 0;
    }
    if (!RadiusInput("OverlapSphere", radius)) return 0;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    SphereOverlap overlap(*impl_, filter, &probe, radius, hits);
    impl_->world->contactTest(&probe, overlap);
    return SortByDistance(hits);
}

}  // namespace engine
