#pragma once
// Internal: our ray path. It walks Bullet's broadphase itself and tests boxes
// and spheres exactly (Bullet's generic convex cast is slower and drifts on
// grazing rays); other shapes go through Bullet's single-object ray test.
// Rays that start inside a box or sphere do not hit it.
#include <btBulletCollisionCommon.h>

namespace engine {

// Accepts or rejects a body before its shape is tested.
struct RayFilter {
    virtual bool Accepts(const btBroadphaseProxy* proxy) const = 0;

protected:
    ~RayFilter() = default;
};

// Receives each hit; returns the fraction beyond which nothing more is wanted.
struct RayHitSink {
    virtual btScalar OnHit(const btCollisionObject* object, btScalar fraction,
                           const btVector3& normal) = 0;

protected:
    ~RayHitSink() = default;
};

// Casts from `from` to `to` (fractions are along that segment).
void CastRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             const RayFilter& filter, RayHitSink& sink);

}  // namespace engine
