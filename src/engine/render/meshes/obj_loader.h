#pragma once
// Wavefront OBJ meshes: positions, normals, texture coordinates and polygon faces
// (triangulated as fans). Files are right-handed, so X is mirrored into our
// left-handed world and the winding is turned to match.
#include <istream>
#include <memory>
#include <string>

#include "engine/render/meshes/mesh.h"

namespace engine {

// Throws RenderError "<file>:<line>: <what is wrong>" on bad input.
MeshData ParseObj(std::istream& input, const std::string& file_name);
std::shared_ptr<Mesh> LoadObj(const std::string& path);

}  // namespace engine
