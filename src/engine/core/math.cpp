/*
 * Builds, compares and interpolates rotations, vectors and angles with free functions that share
 * no state. A zero axis, a zero direction or equal ends of a range gets a fixed result instead of
 * a division by zero. The measuring functions feed the stepping ones: RotateTowards divides by
 * what Angle returns.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float NormaliseDegrees(float degrees) {
    float value = std::fmod(degrees, 360.0f);
    if (value < 0.0f) value += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360, which this turns into 0.
    if (value >= 360.0f) value -= 360.0f;
    return value;
}

}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-12f) return kIdentityRotation;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, kVectorUp) * AngleAxis(degrees.x, kVectorRight) *
           AngleAxis(degrees.z, kVectorForward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; read the angles back from the matrix (column-major m[col][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2];
    const float m10 = m[0][1], m11 = m[1][1], m20 = m[0][2], m00 = m[0][0];
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx), y = 0.0f, z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Near x = ±90 only a combination of y and z can be read, so y takes the whole turn and z
        // stays 0: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m20, m00);
    }
    return {NormaliseDegrees(glm::degrees(x)), NormaliseDegrees(glm::degrees(y)),
            NormaliseDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-12f) return kIdentityRotation;
    const Vector3 f = forward / length;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along the up hint: any perpendicular right will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? kVectorRight : kVectorForward, f);
        // This leaves the part of the chosen axis perpendicular to f: for f = +Y, X × Y = Z, then
        // Y × Z = X.
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the dot is the cosine of half the
    // angle, hence the doubling below.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, and RotateTowards then returns its
    // target.
    if (dot > 0.999999f) return 0.0f;
    return glm::degrees(std::acos(dot) * 2.0f);
}

float Angle(const Vector3& a, const Vector3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_distance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative max_distance, where the first test fails and delta /
    // distance would divide by zero.
    if (distance <= max_distance || distance == 0.0f) return target;
    return current + delta / distance * max_distance;
}

float MoveTowards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float value, float length) {
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, Repeat turns -340 into 20; from 10 to 350, 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: about 0.001 near 1000, but not below about
    // 9.5e-7.
    const float scale = std::max({1e-6f * std::max(std::abs(a), std::abs(b)),
                                  std::numeric_limits<float>::epsilon() * 8.0f});
    return std::abs(b - a) < scale;
}

}  // namespace engine
