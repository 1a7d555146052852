#pragma once
// Errors of scene and template files. The message names the file, the object
// (id and name) and the field, so a designer can go straight to the fault:
//   content/scenes/x.json: object "door1" (Door): field "speed": expected float, found "fast"
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "<file>: <detail>"
[[noreturn]] void ThrowFileError(std::string_view file, std::string_view detail);
// "<file>: object "<id>" (<name>): <detail>"
[[noreturn]] void ThrowObjectError(std::string_view file, std::string_view id, std::string_view name,
                                   std::string_view detail);
// "field "<name>": "
std::string FieldLabel(std::string_view field);

}  // namespace engine
