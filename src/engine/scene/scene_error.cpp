#include "engine/scene/scene_error.h"

#include "engine/core/json_text.h"

namespace engine {

namespace {

// Details quote keys and values from the file, which can be of any length.
constexpr size_t kDetailLength = 400;

}  // namespace

void ThrowFileError(std::string_view file, std::string_view detail) {
    throw SceneError(std::string(file) + ": " + TextExcerpt(detail, kDetailLength));
}

void ThrowObjectError(std::string_view file, std::string_view id, std::string_view name, std::string_view detail) {
    throw SceneError(std::string(file) + ": object \"" + TextExcerpt(id) + "\" (" + TextExcerpt(name) +
                     "): " + TextExcerpt(detail, kDetailLength));
}

std::string FieldLabel(std::string_view field) { return "field \"" + std::string(field) + "\": "; }

}  // namespace engine
