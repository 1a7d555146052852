#pragma once
// Builds a NavMesh from static scene geometry. The mesh is cut into square
// tiles so large scenes keep small per-tile meshes and stay within the
// library's polygon limits.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_geometry.h"

namespace engine {

// Lengths in metres, angles in degrees. The defaults suit a walking human.
struct NavMeshBuildSettings {
    float agent_radius = 0.4f;       // the mesh keeps this far from walls
    float agent_height = 1.8f;       // lower ceilings are not walkable
    float max_climb = 0.4f;          // highest step walked up or down
    float max_slope = 45.0f;         // steepest walkable slope
    float cell_size = 0.2f;          // horizontal sampling step
    float cell_height = 0.1f;        // vertical sampling step
    int tile_size = 64;              // tile edge, in cells
    float min_region_area = 1.0f;    // smaller islands (m²) are dropped
};

// What a scene's navmesh is built from and with.
struct NavSceneSettings {
    NavMeshBuildSettings build;
    uint32_t layer_mask = (1u << 0) | (1u << 10);  // the world layers whose colliders count
};

// Empty when the settings can be built with, else the first problem found.
std::string ValidateNavMeshBuildSettings(const NavMeshBuildSettings& settings);

struct NavMeshBuildResult {
    std::shared_ptr<NavMesh> nav_mesh;  // set on success; empty without walkable geometry
    std::string error;                  // set when the build was refused or failed
    bool Ok() const { return error.empty(); }
};

NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geometry,
                                const NavMeshBuildSettings& settings = {});

}  // namespace engine
