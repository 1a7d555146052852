#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "physics_test_helpers.h"

namespace engine {
namespace {

using test::AddBox;
using test::BoxDesc;

// Bodies along the +Z ray from the origin; user_data names them.
enum Tag : uint64_t { kNone = 0, kBoxA = 1, kSphereB, kTrigger, kDisabled, kFarBox, kWall, kOffAxis };

class QueryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AddBox(world, {0, 0, 5}, Vector3(1), BodyType::Static, kBoxA);  // near face at z = 4.5

        BodyDesc sphere;
        sphere.shape = ColliderShape::Sphere(0.5f);
        sphere.position = {0, 0, 10};
        sphere.layer = 1;
        sphere.user_data = kSphereB;
        world.CreateBody(sphere);

        BodyDesc trigger = BoxDesc({0, 0, 3}, Vector3(1), BodyType::Static, kTrigger);
        trigger.is_trigger = true;
        world.CreateBody(trigger);

        BodyDesc disabled = BoxDesc({0, 0, 2}, Vector3(1), BodyType::Static, kDisabled);
        disabled.enabled = false;
        disabled_ = world.CreateBody(disabled);

        BodyDesc far_box = BoxDesc({0, 0, 15}, Vector3(1), BodyType::Dynamic, kFarBox);
        far_box.layer = 2;
        far_box.use_gravity = false;
        world.CreateBody(far_box);

        // A one-sided-looking quad at z = 20; meshes are hit from both sides.
        BodyDesc wall;
        wall.shape = ColliderShape::Mesh({{-2, -2, 20}, {2, -2, 20}, {2, 2, 20}, {-2, 2, 20}},
                                         {0, 1, 2, 0, 2, 3});
        wall.user_data = kWall;
        world.CreateBody(wall);

        AddBox(world, {1.2f, 0, 7}, Vector3(1), BodyType::Static, kOffAxis);  // beside the ray
    }

    static std::vector<uint64_t> Tags(const std::vector<PhysicsHit>& hits) {
        std::vector<uint64_t> tags;
        for (const PhysicsHit& hit : hits) tags.push_back(hit.user_data);
        return tags;
    }

    PhysicsWorld world;
    BodyId disabled_;
};

struct RayCase {
    const char* name;
    QueryFilter filter;
    float max_distance;
    uint64_t expected;  // kNone: no hit
    float distance;
};

TEST_F(QueryFixture, RaycastFindsClosestAllowedBody) {
    const RayCase cases[] = {
        {"triggers included", {kAllLayers, true}, 100, kTrigger, 2.5f},
        {"triggers skipped", {kAllLayers, false}, 100, kBoxA, 4.5f},
        {"layer 0 masked out", {~1u, false}, 100, kSphereB, 9.5f},
        {"only layer 2", {1u << 2, true}, 100, kFarBox, 14.5f},
        {"empty mask", {0u, true}, 100, kNone, 0},
        {"too short", {kAllLayers, false}, 4.0f, kNone, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsHit hit;
        const bool found = world.Raycast({0, 0, 0}, {0, 0, 1}, c.max_distance, hit, c.filter);
        ASSERT_EQ(found, c.expected != kNone);
        if (!found) continue;
        EXPECT_EQ(hit.user_data, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_TRUE(world.IsValid(hit.body));
        EXPECT_EQ(world.UserData(hit.body), c.expected);
    }
}

TEST_F(QueryFixture, RaycastAllIsSortedAndSkipsDisabledBodies) {
    std::vector<PhysicsHit> hits;
    // A non-unit direction must not change distances.
    world.RaycastAll({0, 0, 0}, {0, 0, 3}, 100, hits);
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kTrigger, kBoxA, kSphereB, kFarBox, kWall}));
    EXPECT_NEAR(hits.back().distance, 20.0f, 1e-3f);

    world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, hits, {kAllLayers & ~(1u << 1), false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kFarBox, kWall}));

    world.SetEnabled(disabled_, true);
    world.RaycastAll({0, 0, 0}, {0, 0, 1}, 4.0f, hits, {kAllLayers, false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kDisabled}));
}

TEST_F(QueryFixture, SphereCastReachesWhatTheRayPassesBy) {
    PhysicsHit hit;
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, 100, hit, {kAllLayers, false}));
    EXPECT_EQ(hit.user_data, kBoxA);
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);  // sphere centre stops 1 m before the face

    std::vector<PhysicsHit> hits;
    world.SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 12, hits, {kAllLayers, false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kOffAxis, kSphereB}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(QueryFixture, OverlapSphereReportsDistanceToEachSurface) {
    std::vector<PhysicsHit> hits;
    world.OverlapSphere({0, 0, 5}, 2.0f, hits);
    ASSERT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kTrigger, kOffAxis}));
    EXPECT_NEAR(hits[0].distance, 0.0f, 1e-3f);  // centre inside the box
    EXPECT_NEAR(hits[1].distance, 1.5f, 0.02f);
    EXPECT_NEAR(hits[2].distance, 1.655f, 0.02f);

    world.OverlapSphere({0, 0, 5}, 2.0f, hits, {kAllLayers, false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kOffAxis}));
}

TEST_F(QueryFixture, BadQueryInputIsReportedNotHit) {
    LogCapture log;
    PhysicsHit hit;
    std::vector<PhysicsHit> hits{PhysicsHit{}};
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 10, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: Raycast: direction is zero or not finite"));
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, 10, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: SphereCast: radius must be positive"));
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, -5, hits), 0);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: RaycastAll: max distance must not be negative"));
}

}  // namespace
}  // namespace engine
