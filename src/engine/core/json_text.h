#pragma once
// JSON as text: the compact form every file the game writes uses, and short
// excerpts of values for error messages.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Objects keep their keys in the order they were added, so written files read
// like the code that made them.
using Json = nlohmann::ordered_json;

class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No spaces or line breaks. Floating values are written as the shortest text
// that reads back to the same 32-bit float. Throws JsonWriteError naming the
// path of a NaN, an infinity, a float out of 32-bit range or a string that is
// not UTF-8 (e.g. "cannot write NaN at game_settings.brightness"). Any depth
// of nesting is fine.
std::string WriteCompactJson(const Json& value);

constexpr size_t kExcerptLength = 80;

// The value as compact text for error messages, cut after kExcerptLength bytes.
std::string JsonExcerpt(const Json& value);
// Text from a file (a key, a name) for error messages, cut after `limit` bytes
// (never inside a UTF-8 letter) and marked "..." when cut.
std::string TextExcerpt(std::string_view text, size_t limit = kExcerptLength);

}  // namespace engine
