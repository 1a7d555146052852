/*
 * Casts a ray by letting Bullet's broadphase offer candidate objects and testing each accepted
 * one's shape as it comes. Candidates are not sorted by distance, so what ends up reported depends
 * on the sink: the fraction it returns from OnHit becomes the limit for later shape tests. A sink
 * that returns the hit's own fraction narrows the search to the closest hit, one that keeps
 * returning 1 hears of every hit, and one that returns 0 ends the testing.
 */
#include "engine/physics/ray_cast.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Slab test in the box's own space; the entry face gives the normal.
bool RayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
            const btVector3& to, btScalar max_fraction, btScalar& fraction, btVector3& normal) {
    const btVector3 local_from = pose.invXform(from);
    const btVector3 delta = pose.invXform(to) - local_from;
    const btVector3 half = box.getHalfExtentsWithMargin();
    // The axis stays -1 until a slab is entered after the start of the ray, which is how a start
    // inside is told apart. With half extent 1, a ray from x = -3 to x = 5 has delta 8, enters at
    // (-1 + 3) / 8 = 0.25 and leaves at 0.5, so the normal is -x.
    btScalar enter = 0;
    btScalar leave = max_fraction;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab would divide by almost zero. It either lies outside and
        // misses, or the slab sets no bound.
        if (std::abs(delta[i]) < btScalar(1e-12)) {
            if (local_from[i] < -half[i] || local_from[i] > half[i]) return false;
            continue;
        }
        const btScalar inverse = btScalar(1) / delta[i];
        btScalar near_t = (-half[i] - local_from[i]) * inverse;
        btScalar far_t = (half[i] - local_from[i]) * inverse;
        btScalar near_side = -1;
        // Moving towards the negative side, the ray meets the positive face first.
        if (near_t > far_t) {
            std::swap(near_t, far_t);
            near_side = 1;
        }
        if (near_t > enter) {
            enter = near_t;
            axis = i;
            side = near_side;
        }
        if (far_t < leave) leave = far_t;
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // started inside
    btVector3 local_normal(0, 0, 0);
    local_normal[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local_normal;
    return true;
}

// Solves a*t*t + 2*b*t + c = 0 for the nearer root; b is half the usual coefficient, so the
// factors 4 and 2 drop out. For radius 1, a start 3 units before the centre and a delta of 8
// towards it, c = 8, a = 64, b = -24, and t = (24 - 8) / 64 = 0.25.
bool RaySphere(const btSphereShape& sphere, const btTransform& pose, const btVector3& from,
               const btVector3& to, btScalar max_fraction, btScalar& fraction, btVector3& normal) {
    const btScalar radius = sphere.getRadius();
    const btVector3 offset = from - pose.getOrigin();
    const btVector3 delta = to - from;
    const btScalar c = offset.length2() - radius * radius;
    if (c <= 0) return false;  // started inside
    const btScalar a = delta.length2();
    const btScalar b = offset.dot(delta);
    const btScalar discriminant = b * b - a * c;
    // A start outside with b >= 0 never gets closer to the centre. This also catches a zero-length
    // ray before the division by a.
    if (b >= 0 || discriminant < 0) return false;
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    if (t > max_fraction) return false;
    fraction = t;
    normal = (offset + delta * t) / radius;
    return true;
}

// Collects the closest hit Bullet finds on one object.
struct SingleObjectHit : btCollisionWorld::RayResultCallback {
    // May run several times for one object, for instance once per mesh triangle. Returning the
    // fraction makes Bullet drop farther hits, so the last call holds the closest. Setting
    // m_collisionObject is what makes hasHit() true.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool in_world) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = in_world ? result.m_hitNormalLocal
                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
    btVector3 normal{0, 0, 0};
};

struct BroadphaseWalk : btBroadphaseRayCallback {
    BroadphaseWalk(const btVector3& ray_from, const btVector3& ray_to, const RayFilter& ray_filter,
                   RayHitSink& hit_sink)
        : from(ray_from), to(ray_to), filter(ray_filter), sink(hit_sink) {
        // The tree walk reads these base class members, so they must be set before rayTest. They
        // work in world length along a unit direction, unlike the hit fractions: a segment of (3,
        // 0, 4) gives m_lambda_max = 5.
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Returning true only moves on to the next proxy. Once the limit is 0, the remaining ones
        // are passed over without a shape test.
        if (limit <= 0 || !filter.Accepts(proxy)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        btScalar fraction = 0;
        btVector3 normal(0, 0, 0);
        bool hit = false;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                hit = RayBox(*static_cast<const btBoxShape*>(shape), pose, from, to, limit, fraction, normal);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(*static_cast<const btSphereShape*>(shape), pose, from, to, limit, fraction,
                                normal);
                break;
            default: {
                SingleObjectHit single;
                // Starting from the current limit makes Bullet ignore anything farther than the
                // sink still wants.
                single.m_closestHitFraction = limit;
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to), object,
                                                shape, pose, single);
                hit = single.hasHit();
                fraction = single.m_closestHitFraction;
                normal = single.normal;
                break;
            }
        }
        if (hit) limit = sink.OnHit(object, fraction, normal.safeNormalize());
        return true;
    }

    btVector3 from;
    btVector3 to;
    const RayFilter& filter;
    RayHitSink& sink;
    btScalar limit = 1;
};

}  // namespace

void CastRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             const RayFilter& filter, RayHitSink& sink) {
    BroadphaseWalk walk(from, to, filter, sink);
    broadphase.rayTest(from, to, walk);
}

}  // namespace engine
