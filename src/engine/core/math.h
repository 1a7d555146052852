#pragma once
// Vectors and rotations: 32-bit floats throughout. The axes follow the game's
// content: +Y up, +Z forward, +X right; Euler angles in degrees, applied Z, X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Color = glm::vec4;  // r, g, b, a
using Matrix4 = glm::mat4;

inline constexpr Vector3 kVectorUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kVectorForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kVectorRight{1.0f, 0.0f, 0.0f};
inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each normalised to [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward`; a zero direction gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);
// Angle in degrees between two rotations; 0 when they are nearly equal.
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two vectors; 0 when either is (nearly) zero.
float Angle(const Vector3& a, const Vector3& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_distance);
float MoveTowards(float current, float target, float max_delta);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
float InverseLerp(float a, float b, float value);
float Repeat(float value, float length);
// Shortest signed difference between two angles in degrees.
float DeltaAngle(float current, float target);
bool Approximately(float a, float b);

}  // namespace engine
