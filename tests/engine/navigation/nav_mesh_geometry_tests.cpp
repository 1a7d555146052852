/*
 * Feeds triangles and boxes to NavMeshGeometry and reads back its flat arrays, which hold three
 * floats per vertex and three indices per triangle. Triangle batches must go in whole or not at
 * all, and their indices must still find their own vertices when other batches came before. Boxes
 * are checked by turning corners back into box space and by testing which way the triangles face.
 * Refused input has to return false and log an error, so the log capture is made ahead of the
 * failing call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_geometry.h"

namespace engine {
namespace {

// Vertices are packed as x, y, z, so vertex 3 starts at float 9. The index must be below the
// vertex count, as nothing here checks it.
Vector3 VertexAt(const NavMeshGeometry& geometry, int index) {
    const float* v = &geometry.Vertices()[index * 3];
    return Vector3(v[0], v[1], v[2]);
}

TEST(NavMeshGeometry, RejectsABadBatchWholeAndKeepsEarlierTriangles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
        const char* error;
    };
    const Vector3 a(0, 0, 0), b(0, 0, 1), c(1, 0, 0);
    // Each case breaks one rule. In the second, "index 5 is 3" gives the position in the list,
    // then its value; its first triangle is valid, so adding triangles one at a time would leave
    // that one behind.
    const Case cases[] = {
        {{a, b, c}, {0, 1, 2, 0}, "NavMeshGeometry: index count 4 is not a multiple of 3"},
        {{a, b, c}, {0, 1, 2, 0, 2, 3}, "NavMeshGeometry: index 5 is 3 but there are only 3 vertices"},
        {{a, Vector3(nan, 0, 0), c}, {0, 1, 2}, "NavMeshGeometry: vertex 1 is not finite"},
    };
    for (const Case& test : cases) {
        NavMeshGeometry geometry;
        const std::vector<Vector3> good = {a, b, c};
        const std::vector<std::uint32_t> good_indices = {0, 1, 2};
        // One good triangle goes in first. A count of 1 and 9 floats afterwards show that the bad
        // batch left neither triangles nor loose vertices.
        ASSERT_TRUE(geometry.AddTriangles(good, good_indices));
        LogCapture log;
        EXPECT_FALSE(geometry.AddTriangles(test.vertices, test.indices));
        EXPECT_TRUE(log.Contains(LogLevel::Error, test.error)) << test.error;
        EXPECT_EQ(geometry.TriangleCount(), 1);
        EXPECT_EQ(geometry.Vertices().size(), 9u);
    }
}

TEST(NavMeshGeometry, SecondBatchIndicesPointAtItsOwnVertices) {
    NavMeshGeometry geometry;
    const std::vector<Vector3> first = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::vector<Vector3> second = {{5, 0, 5}, {5, 0, 6}, {6, 0, 5}};
    const std::vector<std::uint32_t> indices = {0, 1, 2};
    ASSERT_TRUE(geometry.AddTriangles(first, indices));
    ASSERT_TRUE(geometry.AddTriangles(second, indices));
    // Entry 3 is the first index of the second triangle, stored as 0 + 3 = 3. Left unshifted it
    // would be 0 and give (0, 0, 0) in place of (5, 0, 5).
    EXPECT_EQ(VertexAt(geometry, geometry.Indices()[3]), second[0]);
    EXPECT_EQ(VertexAt(geometry, geometry.Indices()[5]), second[2]);
}

TEST(NavMeshGeometry, PosedBoxHasItsExtentsAndOutwardFaces) {
    const Vector3 center(3.0f, 1.0f, -2.0f);
    const Vector3 size(4.0f, 2.0f, 1.0f);
    for (const Vector3& euler : {Vector3(0.0f), Vector3(0.0f, 30.0f, 0.0f), Vector3(20.0f, 45.0f, 10.0f)}) {
        const Quaternion rotation = Euler(euler);
        NavMeshGeometry geometry;
        ASSERT_TRUE(geometry.AddBox(center, size, rotation));
        ASSERT_EQ(geometry.TriangleCount(), 12);
        for (int v = 0; v < 8; ++v) {
            // Undoing the move and the turn puts each corner at plus or minus half the size, here
            // 2, 1 and 0.5, whatever the rotation.
            const Vector3 local = glm::inverse(rotation) * (VertexAt(geometry, v) - center);
            EXPECT_NEAR(std::abs(local.x), size.x / 2, 1e-4f);
            EXPECT_NEAR(std::abs(local.y), size.y / 2, 1e-4f);
            EXPECT_NEAR(std::abs(local.z), size.z / 2, 1e-4f);
        }
        const std::vector<int>& idx = geometry.Indices();
        for (int t = 0; t < 12; ++t) {
            const Vector3 p0 = VertexAt(geometry, idx[t * 3]);
            const Vector3 p1 = VertexAt(geometry, idx[t * 3 + 1]);
            const Vector3 p2 = VertexAt(geometry, idx[t * 3 + 2]);
            // The cross product takes its direction from the winding. A positive dot with the
            // vector from the box centre to the triangle's middle means the face points out; a
            // triangle with no area would give 0 and fail too.
            const Vector3 normal = glm::cross(p1 - p0, p2 - p0);
            const Vector3 outward = (p0 + p1 + p2) / 3.0f - center;
            EXPECT_GT(glm::dot(normal, outward), 0.0f) << "triangle " << t;
        }
    }
}

TEST(NavMeshGeometry, RejectsNegativeBoxSize) {
    NavMeshGeometry geometry;
    LogCapture log;
    EXPECT_FALSE(geometry.AddBox(Vector3(0.0f), Vector3(1.0f, -1.0f, 1.0f)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshGeometry: box size must be finite and not negative"));
    EXPECT_TRUE(geometry.Empty());
}

}  // namespace
}  // namespace engine
