#pragma once
// JSON helpers shared by preferences, saves and scene files. Objects keep their
// keys in the order they were added, so written files read like the code that
// made them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::ordered_json;

class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No spaces or line breaks. Floating values are written as the shortest text
// that reads back to the same 32-bit float. Throws JsonWriteError naming the
// path of a NaN, an infinity, a float out of 32-bit range or a string that is
// not UTF-8 (e.g. "cannot write NaN at game_settings.brightness").
std::string WriteCompactJson(const Json& value);

// Throws JsonReadError carrying the parser's message.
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
