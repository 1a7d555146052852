#pragma once
// The "Material" data asset:
//   {"type": "Material", "shader": "Lit", "color": [1, 0, 0, 1],
//    "emission_color": [0, 0, 0, 1], "keywords": ["_EMISSION"],
//    "floats": {"specular": 0.5}, "colors": {"_TintColor": [1, 1, 1, 1]},
//    "textures": {"_MainTex": "brick"}, "tiling": [1, 1], "offset": [0, 0]}
// Every key but "type" is optional; texture values are texture asset names.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/type_info.h"
#include "engine/render/meshes/surface_material.h"

namespace engine {

// Gives the texture of an asset name, or null when there is none.
using TextureFinder = std::function<std::shared_ptr<Texture>(const std::string& name)>;

// Throws RenderError naming the key that is wrong (unknown keys are errors too).
std::shared_ptr<SurfaceMaterial> ParseMaterial(const Json& data, const TextureFinder& find_texture);

}  // namespace engine
