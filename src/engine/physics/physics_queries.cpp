// Ray, shape-cast and overlap queries. The filter is one AND on the body's
// layer bit plus a flag test, and the closest-hit paths allocate nothing.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/ray_cast.h"

namespace engine {
namespace {

// Longer queries lose precision; "infinite" rays are cut here.
constexpr float kMaxQueryDistance = 10000.0f;

// Reads the body's group bits alone, not its own collision mask, so layers a body excludes do not
// hide it from queries. With layer_mask 5, a group of 4 passes (4 & 5 = 4) and a group of 2 is
// refused (2 & 5 = 0). A body without contact response counts as a trigger.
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
    // One sum tests all three parts, because a NaN or infinity in any of them carries through;
    // opposite infinities add up to NaN.
    if (!std::isfinite(origin.x + origin.y + origin.z)) {
        PhysicsError(call, "origin is not finite");
        return false;
    }
    // Written as a negated comparison so that a NaN length fails too. The lower bound keeps the
    // division below from blowing up.
    if (!(direction_length > 1e-12f) || !std::isfinite(direction_length)) {
        PhysicsError(call, "direction is zero or not finite");
        return false;
    }
    // NaN is refused here, while +infinity passes and is cut to kMaxQueryDistance below.
    if (!(max_distance >= 0.0f)) {
        PhysicsError(call, "max distance must not be negative");
        return false;
    }
    // The length of the direction has no effect on the reach: (0, 0, 5) with a distance of 20
    // gives unit (0, 0, 1) and length 20.
    unit = ToBullet(direction / direction_length);
    // A distance of 0 stays 0 and still returns true; the callers treat it as a miss without
    // logging.
    length = std::min(max_distance, kMaxQueryDistance);
    return true;
}

// NaN fails the first comparison, so it is reported like a zero or negative radius.
bool RadiusInput(std::string_view call, float radius) {
    if (radius > 0.0f && std::isfinite(radius)) return true;
    PhysicsError(call, "radius must be positive");
    return false;
}

// The convex Bullet shape of a query, or null (logged) for a mesh or bad size.
std::unique_ptr<btConvexShape> QueryShape(std::string_view call, const ColliderShape& shape) {
    // Covers every dimension, even those the shape type does not use, so a NaN in size also
    // refuses a capsule. The sphere case relies on its radius check alone.
    const bool finite = std::isfinite(shape.radius + shape.height + shape.size.x + shape.size.y + shape.size.z);
    switch (shape.type) {
        case ShapeType::Sphere:
            if (!RadiusInput(call, shape.radius)) return nullptr;
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeType::Capsule:
            if (!RadiusInput(call, shape.radius)) return nullptr;
            // Equality is allowed and leaves a cylinder of length 0 between the two caps.
            if (!(shape.height >= 2.0f * shape.radius) || !finite) {
                PhysicsError(call, "capsule height must be at least twice its radius");
                return nullptr;
            }
            // Bullet wants the height of the cylinder without its caps: a total height of 2 with
            // radius 0.5 becomes 2 - 1 = 1.
            return std::make_unique<btCapsuleShape>(shape.radius, shape.height - 2.0f * shape.radius);
        case ShapeType::Box:
            if (!(shape.size.x > 0.0f && shape.size.y > 0.0f && shape.size.z > 0.0f) || !finite) {
                PhysicsError(call, "box size must be positive");
                return nullptr;
            }
            // Bullet boxes take half extents, so a size of (2, 4, 6) becomes (1, 2, 3).
            return std::make_unique<btBoxShape>(ToBullet(shape.size * 0.5f));
        // Sweeps need a convex shape, so a mesh leaves the switch and ends in the error shared
        // with unknown types.
        case ShapeType::Mesh: break;
    }
    PhysicsError(call, "queries take a box, sphere or capsule");
    return nullptr;
}

// The rotation need not be a unit quaternion, since Sweep and Overlap normalize it before use. It
// must just be long enough to be normalized.
bool PoseInput(std::string_view call, const Quaternion& rotation) {
    const float length = glm::length(rotation);
    if (length > 1e-6f && std::isfinite(length)) return true;
    PhysicsError(call, "rotation is zero or not finite");
    return false;
}

// A sweep may report its normal in the hit object's own space, in which case the object's basis
// turns it into world space. safeNormalize avoids a division by zero on a degenerate normal.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool in_world) {
    btVector3 world = in_world ? normal : object->getWorldTransform().getBasis() * normal;
    return world.safeNormalize();
}

// All-hits results hold one hit per body, the nearest.
void KeepNearest(std::vector<PhysicsHit>& hits, const PhysicsHit& hit) {
    // A linear search, so the cost grows with the number of bodies already found.
    for (PhysicsHit& existing : hits) {
        if (existing.body == hit.body) {
            // A tie keeps the earlier hit. Distances 5, 3 and 3 for one body leave the first of
            // the two hits at 3.
            if (hit.distance < existing.distance) existing = hit;
            return;
        }
    }
    hits.push_back(hit);
}

int SortByDistance(std::vector<PhysicsHit>& hits) {
    // The body index breaks ties, which makes the result independent of the order in which the
    // hits were found.
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.body.index < b.body.index;
    });
    return int(hits.size());
}

// The object must be a body of this world, because its id indexes the body table unchecked.
// `distance` is in world units, so callers scale Bullet's fraction first.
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

// Adapts a QueryFilter to CastRay's interface. It keeps a reference, so the query must outlive it;
// the ray casts pass it as a temporary that lives until CastRay returns.
struct QueryRayFilter final : RayFilter {
    explicit QueryRayFilter(const QueryFilter& query) : query(query) {}
    // The engine:: prefix is needed because this method's own name hides the free function.
    bool Accepts(const btBroadphaseProxy* proxy) const override { return engine::Accepts(query, proxy); }
    const QueryFilter& query;
};

struct ClosestRayHit final : RayHitSink {
    btScalar OnHit(const btCollisionObject* hit_object, btScalar hit_fraction,
                   const btVector3& hit_normal) override {
        // Hits may come in any order. Fractions 0.6, 0.3 and 0.5 return 0.6, 0.3 and 0.3, and the
        // second one is kept.
        if (hit_fraction < fraction) {
            object = hit_object;
            fraction = hit_fraction;
            normal = hit_normal;
        }
        return fraction;  // only nearer hits matter now
    }
    // Stays null when nothing was hit, which is how Raycast recognizes a miss.
    const btCollisionObject* object = nullptr;
    // Starts at the full length; as the comparison is strict, a hit at exactly 1 is not recorded.
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

// Writes straight into the caller's list, which must outlive the cast. The hits are unsorted until
// RaycastAll orders them.
struct AllRayHits final : RayHitSink {
    AllRayHits(const PhysicsWorldImpl& impl, const btVector3& from, const btVector3& direction,
               float length, std::vector<PhysicsHit>& hits)
        : impl(impl), from(from), direction(direction), length(length), hits(hits) {}
    btScalar OnHit(const btCollisionObject* object, btScalar fraction, const btVector3& normal) override {
        // The direction is a unit vector, so fraction times length is a world distance: 0.25 of 20
        // is 5.
        const float distance = fraction * length;
        KeepNearest(hits, MakeHit(impl, object, from + direction * distance, normal, distance));
        // Returning 1 leaves the ray at full length, so bodies behind this hit are still reported.
        return 1;
    }
    const PhysicsWorldImpl& impl;
    btVector3 from;
    btVector3 direction;
    float length;
    std::vector<PhysicsHit>& hits;
};

// Shape sweeps: `hits` null keeps only the closest.
struct ShapeSweep : btCollisionWorld::ConvexResultCallback {
    ShapeSweep(const PhysicsWorldImpl& impl, const QueryFilter& filter, float length,
                std::vector<PhysicsHit>* hits)
        : impl(impl), filter(filter), length(length), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool in_world) override {
        // Bullet gives the sweep's hit point in world space in spite of the field's name, so the
        // normal alone needs converting.
        const PhysicsHit hit = MakeHit(impl, result.m_hitCollisionObject, result.m_hitPointLocal,
                                       WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, in_world),
                                       result.m_hitFraction * length);
        if (hits) {
            KeepNearest(*hits, hit);
            // The fraction is left at its initial 1, so a near hit does not stop farther bodies
            // from being reported.
            return m_closestHitFraction;
        }
        // Bullet offers no hit beyond m_closestHitFraction, so a new one can replace the old
        // without a comparison. Lowering the fraction narrows the rest of the sweep.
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

// `radius` is the probe's for a sphere, 0 for other shapes (whose distance is 0).
struct ShapeOverlap : btCollisionWorld::ContactResultCallback {
    ShapeOverlap(const PhysicsWorldImpl& impl, const QueryFilter& filter,
                  const btCollisionObject* probe, float radius, std::vector<PhysicsHit>& hits)
        : impl(impl), filter(filter), probe(probe), radius(radius), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        // A positive distance means a gap: the shapes are near but do not overlap. Exact contact
        // at 0 counts as an overlap.
        if (point.getDistance() > 0) return 0;
        // The normal points from the body towards the sphere.
        const bool other_is_b = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other = (other_is_b ? wrap1 : wrap0)->getCollisionObject();
        const btVector3 surface = other_is_b ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        // Bullet's normal points from B towards A. When the probe is B it has to be flipped to
        // point from the body to the probe.
        const btVector3 normal = other_is_b ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        // The contact distance is negative by the depth. With radius 1, a depth of 0.3 puts the
        // surface 0.7 from the centre, and a depth of 1.5 is clamped to 0.
        const float distance = radius > 0.0f ? std::max(0.0f, radius + point.getDistance()) : 0.0f;
        KeepNearest(hits, MakeHit(impl, other, surface, normal, distance));
        return 0;
    }
    const PhysicsWorldImpl& impl;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    float radius;
    std::vector<PhysicsHit>& hits;
};

// One sweep of `shape`; fills `closest` or, when `hits` is set, every hit.
bool Sweep(const PhysicsWorldImpl& impl, std::string_view call, const ColliderShape& shape,
           const Vector3& origin, const Quaternion& rotation, const Vector3& direction, float max_distance,
           const QueryFilter& filter, PhysicsHit* closest, std::vector<PhysicsHit>* hits) {
    btVector3 unit;
    float length;
    // `length` has no value until CastInput succeeds, and the early return keeps it from being
    // read before then.
    if (!CastInput(call, origin, direction, max_distance, unit, length) || !PoseInput(call, rotation)) return false;
    const std::unique_ptr<btConvexShape> convex = QueryShape(call, shape);
    // A zero distance is a silent miss, though a bad shape has been logged by this point.
    if (!convex || length <= 0.0f) return false;
    // Both ends share this rotation, so the shape slides along the ray without turning.
    const btQuaternion turn = ToBullet(glm::normalize(rotation));
    const btTransform from(turn, ToBullet(origin));
    const btTransform to(turn, from.getOrigin() + unit * length);
    ShapeSweep sweep(impl, filter, length, hits);
    impl.world->convexSweepTest(convex.get(), from, to, sweep);
    // An all-hits sweep leaves the fraction at 1, so hasHit is false there; SweepAll ignores this
    // result and counts the list.
    if (closest == nullptr || !sweep.hasHit()) return sweep.hasHit();
    *closest = sweep.closest;
    return true;
}

int SweepAll(const PhysicsWorldImpl& impl, std::string_view call, const ColliderShape& shape,
             const Vector3& origin, const Quaternion& rotation, const Vector3& direction, float max_distance,
             std::vector<PhysicsHit>& hits, const QueryFilter& filter) {
    // Cleared before validation, so refused input gives an empty list and 0 instead of the hits of
    // an earlier call.
    hits.clear();
    Sweep(impl, call, shape, origin, rotation, direction, max_distance, filter, nullptr, &hits);
    return SortByDistance(hits);
}

int Overlap(const PhysicsWorldImpl& impl, std::string_view call, const ColliderShape& shape,
            const Vector3& center, const Quaternion& rotation, std::vector<PhysicsHit>& hits,
            const QueryFilter& filter) {
    hits.clear();
    if (!std::isfinite(center.x + center.y + center.z)) {
        PhysicsError(call, "center is not finite");
        return 0;
    }
    if (!PoseInput(call, rotation)) return 0;
    const std::unique_ptr<btConvexShape> convex = QueryShape(call, shape);
    if (!convex) return 0;
    // A temporary object that is not added to the world. It is declared after the shape it points
    // to, so it is destroyed first.
    btCollisionObject probe;
    probe.setCollisionShape(convex.get());
    probe.setWorldTransform(btTransform(ToBullet(glm::normalize(rotation)), ToBullet(center)));
    // Non-spheres pass 0, which makes all their distances 0 and leaves the list ordered by body
    // index.
    const float radius = shape.type == ShapeType::Sphere ? shape.radius : 0.0f;
    ShapeOverlap overlap(impl, filter, &probe, radius, hits);
    impl.world->contactTest(&probe, overlap);
    return SortByDistance(hits);
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float max_distance,
                           PhysicsHit& hit, const QueryFilter& filter) const {
    btVector3 unit;
    float length;
    // `hit` is left untouched on this and the other miss path, so callers must check the result
    // before reading it.
    if (!CastInput("Raycast", origin, direction, max_distance, unit, length) || length <= 0.0f) {
        return false;
    }
    const btVector3 from = ToBullet(origin);
    ClosestRayHit closest;
    CastRay(*impl_->broadphase, from, from + unit * length, QueryRayFilter(filter), closest);
    if (!closest.object) return false;
    // CastRay works in fractions of the cut length, so the distance is scaled by `length` and not
    // by max_distance.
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
    // The sink has already merged repeated hits on one body when this returns; what remains is
    // sorting.
    CastRay(*impl_->broadphase, from, from + unit * length, QueryRayFilter(filter), all);
    return SortByDistance(hits);
}


bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float max_distance, PhysicsHit& hit, const QueryFilter& filter) const {
    // A sphere looks the same in every rotation, so the identity is passed. The null list selects
    // closest-hit mode.
    return Sweep(*impl_, "SphereCast", ColliderShape::Sphere(radius), origin, kIdentityRotation, direction,
                 max_distance, filter, &hit, nullptr);
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                float max_distance, std::vector<PhysicsHit>& hits,
                                const QueryFilter& filter) const {
    return SweepAll(*impl_, "SphereCastAll", ColliderShape::Sphere(radius), origin, kIdentityRotation,
                    direction, max_distance, hits, filter);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<PhysicsHit>& hits,
                                const QueryFilter& filter) const {
    // For a sphere, each distance runs from the centre to the contact surface, so the nearest
    // surface comes first.
    return Overlap(*impl_, "OverlapSphere", ColliderShape::Sphere(radius), center, kIdentityRotation, hits,
                   filter);
}

bool PhysicsWorld::ShapeCast(const ColliderShape& shape, const Vector3& origin, const Quaternion& rotation,
                             const Vector3& direction, float max_distance, PhysicsHit& hit,
                             const QueryFilter& filter) const {
    // `hit` is written when something was struck and otherwise keeps its old value.
    return Sweep(*impl_, "ShapeCast", shape, origin, rotation, direction, max_distance, filter, &hit, nullptr);
}

int PhysicsWorld::ShapeCastAll(const ColliderShape& shape, const Vector3& origin, const Quaternion& rotation,
                               const Vector3& direction, float max_distance, std::vector<PhysicsHit>& hits,
                               const QueryFilter& filter) const {
    return SweepAll(*impl_, "ShapeCastAll", shape, origin, rotation, direction, max_distance, hits, filter);
}

int PhysicsWorld::OverlapShape(const ColliderShape& shape, const Vector3& center, const Quaternion& rotation,
                               std::vector<PhysicsHit>& hits, const QueryFilter& filter) const {
    return Overlap(*impl_, "OverlapShape", shape, center, rotation, hits, filter);
}

}  // namespace engine
