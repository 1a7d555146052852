#pragma once
// Reading JSON text and typed values, shared by preferences, saves and scene files.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/json_text.h"
#include "engine/core/math.h"

namespace engine {

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Far deeper than anything the game writes; a deeper file is damaged.
constexpr size_t kJsonDepthLimit = 256;

// Throws JsonReadError for anything that is not one JSON value: malformed text,
// a number beyond the double range, nesting deeper than kJsonDepthLimit.
// Takes time linear in the text; a repeated key keeps its first place and last value.
Json ParseJson(std::string_view text);

Json ToJson(const Vector3& value);     // {"x","y","z"}
Json ToJson(const Quaternion& value);  // {"x","y","z","w"}

// ReadValue: true and `out` set when `value` has the wanted type, else false
// and `out` unchanged. Floats accept JSON integers; ints accept only integers
// that fit. Vectors and quaternions read each component that is present.
bool ReadValue(const Json& value, bool& out);
bool ReadValue(const Json& value, int& out);
bool ReadValue(const Json& value, float& out);
bool ReadValue(const Json& value, std::string& out);
bool ReadValue(const Json& value, Vector3& out);
bool ReadValue(const Json& value, Quaternion& out);

template <class E>
    requires std::is_enum_v<E>
bool ReadValue(const Json& value, E& out) {
    int number = 0;
    if (!ReadValue(value, number)) return false;
    out = static_cast<E>(number);
    return true;
}

// A missing key or a value of the wrong type keeps `out` (the default) and gives false.
template <class T>
bool ReadField(const Json& object, std::string_view key, T& out) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    return found != object.end() && ReadValue(*found, out);
}

}  // namespace engine
