/*
 * Converts vectors and quaternions to JSON and reads typed values back with checks. Scalar readers
 * assign only after the type and range checks pass, which is what lets callers preload a default.
 */
#include "engine/persistence/json_record.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

Json ToJson(const Vector3& value) { return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}}; }

Json ToJson(const Quaternion& value) {
    return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        // Non-negative integers are handled first as unsigned, since a value above the int64 range
        // would change its sign in the signed path below. 3000000000 exceeds 2147483647 and is
        // refused.
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadValue(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const float number = value.get<float>();
    // Checked after narrowing: 1e300 is a finite double but becomes infinite as a float, so it is
    // refused.
    if (!std::isfinite(number)) return false;
    out = number;
    return true;
}

bool ReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool ReadValue(const Json& value, Vector3& out) {
    if (!value.is_object()) return false;
    // The results are ignored on purpose: {"x": 2} changes only x, and even an empty object gives
    // true.
    ReadField(value, "x", out.x);
    ReadField(value, "y", out.y);
    ReadField(value, "z", out.z);
    return true;
}

bool ReadValue(const Json& value, Quaternion& out) {
    if (!value.is_object()) return false;
    ReadField(value, "x", out.x);
    ReadField(value, "y", out.y);
    ReadField(value, "z", out.z);
    ReadField(value, "w", out.w);
    return true;
}

}  // namespace engine
