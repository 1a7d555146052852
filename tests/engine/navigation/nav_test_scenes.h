#pragma once
// Small scenes shared by the navigation tests. Floors are boxes whose top is at y = 0.
#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/nav_mesh_builder.h"

namespace engine::nav_test {

inline void AddFloor(NavMeshGeometry& geometry, float size_x, float size_z,
                     const Vector3& center = Vector3(0.0f)) {
    ASSERT_TRUE(geometry.AddBox(center + Vector3(0.0f, -0.1f, 0.0f), Vector3(size_x, 0.2f, size_z)));
}

// A 20 m floor split by a wall along x from -6 to 6 at z = 0.
inline NavMeshGeometry WallScene() {
    NavMeshGeometry geometry;
    AddFloor(geometry, 20.0f, 20.0f);
    EXPECT_TRUE(geometry.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(12.0f, 2.0f, 0.5f)));
    return geometry;
}

inline std::shared_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                      const NavMeshBuildSettings& settings = {}) {
    NavMeshBuildResult result = BuildNavMesh(geometry, settings);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.nav_mesh;
}

inline std::shared_ptr<NavMesh> FloorMesh(float size = 20.0f) {
    NavMeshGeometry geometry;
    AddFloor(geometry, size, size);
    return Build(geometry);
}

inline float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

}  // namespace engine::nav_test
