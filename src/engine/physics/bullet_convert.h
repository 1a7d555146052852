#pragma once
// Internal: glm <-> Bullet value conversion. Both use the same axes and
// Hamilton quaternions, so values map one to one.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vector3 ToEngine(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion ToEngine(const btQuaternion& q) {
    Quaternion result;
    result.x = q.x();
    result.y = q.y();
    result.z = q.z();
    result.w = q.w();
    return result;
}

}  // namespace engine
