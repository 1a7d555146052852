#include "engine/scene/scene_error.h"

namespace engine {

void ThrowFileError(std::string_view file, std::string_view detail) {
    throw SceneError(std::string(file) + ": " + std::string(detail));
}

void ThrowObjectError(std::string_view file, std::string_view id, std::string_view name, std::string_view detail) {
    throw SceneError(std::string(file) + ": object \"" + std::string(id) + "\" (" + std::string(name) +
                     "): " + std::string(detail));
}

std::string FieldLabel(std::string_view field) { return "field \"" + std::string(field) + "\": "; }

}  // namespace engine
