/*
 * Builds meshes from small scenes with BuildNavMesh and questions them through FindNearestPoint
 * and FindPath. The build tests separate two outcomes: a scene with nothing to stand on succeeds
 * with an empty mesh, while bad settings or too many tiles give an error text. The query tests
 * work from known sizes, so that expected edges and path lengths follow from the floor, the wall
 * and the agent radius. A path's status tells whether the goal was reached, only approached, or
 * had no mesh at one of its ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::AddFloor;
using nav_test::Build;

// Adds up the straight legs between neighbouring corners. Counting from 1 makes a path with no
// corner or one corner 0 long.
float PathLength(const NavPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

TEST(NavMeshBuild, NoWalkableGeometryGivesAnEmptyMesh) {
    NavMeshGeometry wall_only;  // a vertical quad: blocks, but nothing to stand on
    const std::vector<Vector3> quad = {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}};
    const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(wall_only.AddTriangles(quad, indices));

    const NavMeshGeometry nothing;
    // std::as_const gives both pointers the same type; the braced list would not compile with one
    // pointer to const and one to non-const.
    for (const NavMeshGeometry* geometry : {&std::as_const(wall_only), &nothing}) {
        const NavMeshBuildResult result = BuildNavMesh(*geometry);
        ASSERT_TRUE(result.Ok()) << result.error;
        ASSERT_NE(result.nav_mesh, nullptr);
        // Having nothing walkable is not an error: the mesh exists, is empty, and must still
        // answer queries with no point and no path.
        EXPECT_TRUE(result.nav_mesh->Empty());
        EXPECT_FALSE(result.nav_mesh->FindNearestPoint(Vector3(1, 0, 0), 10.0f).has_value());
        EXPECT_EQ(result.nav_mesh->FindPath(Vector3(0.0f), Vector3(1.0f)).status, NavPathStatus::None);
    }
}

TEST(NavMeshBuild, RefusesBadSettingsNamingTheField) {
    struct Case {
        std::function<void(NavMeshBuildSettings&)> change;
        std::string error;
    };
    // Each case spoils one field of otherwise default settings. The cell_height case is reported
    // under agent_height because the rule ties them: with cells 1 high the agent would need a
    // height of at least 3, which the default does not have.
    const Case cases[] = {
        {[](auto& s) { s.agent_radius = -0.1f; }, "agent_radius must be 0 or more"},
        {[](auto& s) { s.agent_height = 0.0f; }, "agent_height must be above 0"},
        {[](auto& s) { s.max_slope = 90.0f; }, "max_slope must be from 0 up to (not including) 90 degrees"},
        {[](auto& s) { s.cell_size = 0.0f; }, "cell_size must be above 0"},
        {[](auto& s) { s.cell_height = 1.0f; }, "agent_height must be at least 3 cell heights"},
        {[](auto& s) { s.tile_size = 8; }, "tile_size must be from 16 to 1024 cells"},
    };
    NavMeshGeometry geometry;
    AddFloor(geometry, 10.0f, 10.0f);
    for (const Case& test : cases) {
        NavMeshBuildSettings settings;
        test.change(settings);
        LogCapture log;
        const NavMeshBuildResult result = BuildNavMesh(geometry, settings);
        // A refusal shows in three places that must agree: the error text, the null mesh and the
        // logged error.
        EXPECT_EQ(result.error, "NavMesh build: " + test.error);
        EXPECT_EQ(result.nav_mesh, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, result.error));
    }
}

TEST(NavMeshBuild, RefusesASceneTooLargeForItsTiles) {
    NavMeshGeometry geometry;
    // With default settings a tile is about 12.8 across, so 20000 needs 1563 tiles a side, or
    // about 2.4 million in all, far above the limit of 16384.
    AddFloor(geometry, 20000.0f, 20000.0f);
    const NavMeshBuildResult result = BuildNavMesh(geometry);
    EXPECT_EQ(result.error,
              "NavMesh build: the scene spans 1563 x 1563 tiles, more than 16384; use a larger "
              "cell_size or tile_size");
}

TEST(NavMesh, NearestPointWithinTheSearchRadius) {
    const auto mesh = nav_test::FloorMesh(10.0f);  // walkable to 5 - 0.4 = 4.6 from the centre
    struct Case {
        Vector3 point;
        float radius;
        bool found;
    };
    // The radius is a straight distance in 3D. A point 3 above the floor is missed with radius 1
    // and found with 3.5; one at x = 5.5 is 0.9 from the walkable edge at 4.6, so 0.5 misses and
    // 1.0 reaches it.
    const Case cases[] = {
        {{1, 0.5f, 1}, 1.0f, true},   // just above the floor
        {{1, 3.0f, 1}, 1.0f, false},  // too high for the radius
        {{1, 3.0f, 1}, 3.5f, true},
        {{5.5f, 0, 0}, 0.5f, false},  // beyond the edge the agent keeps off
        {{5.5f, 0, 0}, 1.0f, true},
    };
    for (const Case& test : cases) {
        const auto hit = mesh->FindNearestPoint(test.point, test.radius);
        ASSERT_EQ(hit.has_value(), test.found) << test.point.x << " " << test.point.y;
        if (!hit) continue;
        EXPECT_LE(glm::distance(*hit, test.point), test.radius);
        // Height is compared loosely because the mesh only approximates the surface it was built
        // from.
        EXPECT_NEAR(hit->y, 0.0f, 0.15f);
        EXPECT_LE(hit->x, 4.65f);
    }
}

TEST(NavMesh, PathBendsAroundAWall) {
    const auto mesh = Build(nav_test::WallScene());
    const Vector3 from(0, 0, -5), to(0, 0, 5);
    const NavPath path = mesh->FindPath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Two corners would be a straight line through the wall, so a path round it needs at least one
    // more.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(nav_test::Flat(path.corners.front(), from), 0.1f);
    EXPECT_LT(nav_test::Flat(path.corners.back(), to), 0.1f);
    float widest = 0.0f;
    for (const Vector3& corner : path.corners) widest = std::max(widest, std::abs(corner.x));
    // The wall ends at 6 and the agent keeps 0.4 away, so the bend lies near 6.4; 0.1 is left for
    // rounding.
    EXPECT_GE(widest, 6.3f);  // past the wall's end plus the agent radius
    // The shortest way round touches the wall's end: two legs of sqrt(36 + 25), about 7.81 each,
    // or 15.62 in all, less 0.5 of tolerance.
    EXPECT_GT(PathLength(path), 2.0f * std::sqrt(6.0f * 6.0f + 5.0f * 5.0f) - 0.5f);
}

TEST(NavMesh, UnreachablePointGivesAPartialPathAndOffMeshGivesNone) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 8.0f, 8.0f, Vector3(-6, 0, 0));
    AddFloor(geometry, 8.0f, 8.0f, Vector3(6, 0, 0));  // a 4 m gap between the floors
    const auto mesh = Build(geometry);

    const NavPath partial = mesh->FindPath(Vector3(-6, 0, 0), Vector3(6, 0, 0));
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    // The near floor ends at -6 + 4 = -2, and the agent radius of 0.4 moves the walkable edge back
    // to -2.4.
    EXPECT_NEAR(partial.corners.back().x, -2.4f, 0.3f);  // the near floor's edge

    // The middle of the gap is 2 away from either floor, so the goal finds no mesh to end on. That
    // gives None, while a goal on an unreachable piece of mesh gives Partial.
    EXPECT_EQ(mesh->FindPath(Vector3(-6, 0, 0), Vector3(0, 0, 0)).status, NavPathStatus::None);
}

TEST(NavMesh, StepsUpToMaxClimbAreWalkable) {
    struct Case {
        float step;
        NavPathStatus status;
    };
    for (const Case& test : {Case{0.3f, NavPathStatus::Complete}, Case{1.0f, NavPathStatus::Partial}}) {
        NavMeshGeometry geometry;
        AddFloor(geometry, 20.0f, 20.0f);
        // The box is centred at half its height, so it stands on the floor with its top at the
        // step height. At a step of 1.0 the top is still mesh but cannot be climbed to, hence
        // Partial.
        ASSERT_TRUE(geometry.AddBox(Vector3(5, test.step / 2, 0), Vector3(6, test.step, 6)));
        const auto mesh = Build(geometry);
        const NavPath path = mesh->FindPath(Vector3(-5, 0, 0), Vector3(5, test.step, 0));
        EXPECT_EQ(path.status, test.status) << "step " << test.step;
    }
}

TEST(NavMesh, LargeSceneBuildsInTilesAndPathsCrossThem) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 100.0f, 100.0f);
    for (int i = 0; i < 20; ++i) {
        // Five columns and four rows, 20 apart; the whole-number division picks the row. Box 7
        // lands at x = 0, z = -10, turned by 119.
        const float x = -40.0f + (i % 5) * 20.0f, z = -30.0f + (i / 5) * 20.0f;
        ASSERT_TRUE(geometry.AddBox(Vector3(x, 1, z), Vector3(3, 2, 3), Euler(0, i * 17.0f, 0)));
    }
    const auto mesh = Build(geometry);
    EXPECT_GT(mesh->TileCount(), 16);
    const NavPath path = mesh->FindPath(Vector3(-48, 0, -48), Vector3(48, 0, 48));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_LT(nav_test::Flat(path.corners.back(), Vector3(48, 0, 48)), 0.1f);
}

TEST(NavMesh, FloorInsideASolidBoxIsNotWalkableButItsTopIs) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 20.0f, 20.0f);
    ASSERT_TRUE(geometry.AddBox(Vector3(2, 1, 0), Vector3(4, 2, 4), Euler(0, 30, 0)));
    const auto mesh = Build(geometry);
    // The radius is too short to reach other mesh: the top is 1.9 above this point and the sides
    // are 2 away. Only floor inside the box could answer, and there must be none.
    EXPECT_FALSE(mesh->FindNearestPoint(Vector3(2, 0.1f, 0), 1.5f).has_value());
    const auto top = mesh->FindNearestPoint(Vector3(2, 2.1f, 0), 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 2.0f, 0.15f);
}

}  // namespace
}  // namespace engine
