#pragma once
// Baked navmeshes: a built mesh in a file beside its scene, stamped with a hash
// of the static geometry and the settings that made it, so a load can tell
// whether the file still fits the scene. The file is checksummed and checked
// before Detour sees a byte of it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_geometry.h"

namespace engine {

// content/scenes/<scene>.navmesh
std::filesystem::path BakedNavMeshPath(const std::filesystem::path& content_root, const std::string& scene_name);

// Changes whenever the geometry, the settings or the file format does.
uint64_t NavMeshStamp(const NavMeshGeometry& geometry, const NavSceneSettings& settings);

std::string EncodeNavMesh(const NavMesh& mesh, uint64_t stamp);

struct NavMeshDecodeResult {
    std::shared_ptr<NavMesh> nav_mesh;  // set when the bytes hold a sound mesh of that stamp
    std::string error;                  // why not, e.g. "it was baked from other geometry or settings"
};
NavMeshDecodeResult DecodeNavMesh(std::string_view bytes, uint64_t stamp);

}  // namespace engine
