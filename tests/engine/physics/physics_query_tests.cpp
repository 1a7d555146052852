/*
 * Checks the ray casts, shape casts and overlap queries of PhysicsWorld, mostly against one fixed
 * scene whose bodies are told apart by user_data. The fixture builds that scene before each of its
 * tests, and Tags reduces a hit list to those numbers, so one vector comparison covers which
 * bodies were hit, how often and in what order. The world is never stepped here, so a change made
 * through SetEnabled or SetPosition has to be seen by the very next query. The last two tests
 * build worlds of their own, for a standing capsule under a ceiling and for shapes that queries
 * refuse.
 */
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

std::vector<uint64_t> Tags(const std::vector<PhysicsHit>& hits) {
    std::vector<uint64_t> tags;
    for (const PhysicsHit& hit : hits) tags.push_back(hit.user_data);
    return tags;
}

// GoogleTest builds a new fixture object for each test, so a test may enable or move bodies
// without disturbing the others. Moving a body here shifts the expected distances in several tests
// at once.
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

        // Built by hand because AddTrigger takes no user_data, and the tests need the tag to
        // recognise this body.
        BodyDesc trigger = BoxDesc({0, 0, 3}, Vector3(1), BodyType::Static, kTrigger);
        trigger.is_trigger = true;
        world.CreateBody(trigger);

        // Its near face at z = 1.5 is the closest of all, so a query that overlooked the enabled
        // flag would report it first.
        BodyDesc disabled = BoxDesc({0, 0, 2}, Vector3(1), BodyType::Static, kDisabled);
        disabled.enabled = false;
        disabled_ = world.CreateBody(disabled);

        BodyDesc far_box = BoxDesc({0, 0, 15}, Vector3(1), BodyType::Dynamic, kFarBox);
        far_box.layer = 2;
        far_box.motion.use_gravity = false;
        world.CreateBody(far_box);

        // A one-sided-looking quad at z = 20; meshes are hit from both sides.
        BodyDesc wall;
        // The two triangles share the diagonal from corner 0 to corner 2, and a ray along the Z
        // axis crosses exactly on that edge. The wall must still appear once in a hit list, not
        // once per triangle.
        wall.shape = ColliderShape::Mesh({{-2, -2, 20}, {2, -2, 20}, {2, 2, 20}, {-2, 2, 20}},
                                         {0, 1, 2, 0, 2, 3});
        wall.user_data = kWall;
        world.CreateBody(wall);

        AddBox(world, {1.2f, 0, 7}, Vector3(1), BodyType::Static, kOffAxis);  // beside the ray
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
    // An expected distance is the centre's z minus half the size: kFarBox sits at 15, so 15 - 0.5
    // = 14.5. In the last case the nearest face that is not a trigger's lies at 4.5, beyond the
    // 4.0 limit.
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
        // A mismatch ends the whole test here, since the fields of hit mean nothing after a miss.
        ASSERT_EQ(found, c.expected != kNone);
        if (!found) continue;
        EXPECT_EQ(hit.user_data, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        // The normal points back towards the ray's origin, against the +Z direction.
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

    // The same vector is passed again without clearing it, so the query has to replace the old
    // hits. Dropping layer 1 removes the sphere, and the second filter field removes the trigger.
    world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, hits, {kAllLayers & ~(1u << 1), false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kFarBox, kWall}));

    world.SetEnabled(disabled_, true);
    // The enabled box now has its face at 1.5, within the 4.0 limit, while kBoxA at 4.5 stays out
    // of reach.
    world.RaycastAll({0, 0, 0}, {0, 0, 1}, 4.0f, hits, {kAllLayers, false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kDisabled}));
}

TEST_F(QueryFixture, SphereCastReachesWhatTheRayPassesBy) {
    PhysicsHit hit;
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, 100, hit, {kAllLayers, false}));
    EXPECT_EQ(hit.user_data, kBoxA);
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);  // sphere centre stops 1 m before the face

    std::vector<PhysicsHit> hits;
    // The side box's nearest edge is at x = 0.7, z = 6.5, so the sphere touches it after 6.5 -
    // sqrt(1 - 0.49), about 5.79 m. That falls between kBoxA at 3.5 and the sphere body at 8.5.
    // The far box would need 13.5 m and is cut off by the limit of 12.
    world.SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 12, hits, {kAllLayers, false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kOffAxis, kSphereB}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(QueryFixture, OverlapSphereReportsDistanceToEachSurface) {
    std::vector<PhysicsHit> hits;
    world.OverlapSphere({0, 0, 5}, 2.0f, hits);
    // Hits come nearest first. The trigger's closest face is at z = 3.5, 1.5 m from the centre;
    // the side box's closest edge is 0.7 across and 1.5 along, giving sqrt(0.49 + 2.25) = 1.655.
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
    // Starts with one stale hit, so the emptiness check below proves that a refused query still
    // clears its output.
    std::vector<PhysicsHit> hits{PhysicsHit{}};
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 10, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: Raycast: direction is zero or not finite"));
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, 10, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: SphereCast: radius must be positive"));
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, -5, hits), 0);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: RaycastAll: max distance must not be negative"));
}

TEST_F(QueryFixture, BoxAndCapsuleCastsFollowTheRayRules) {
    struct Case {
        const char* name;
        ColliderShape shape;
        QueryFilter filter;
        std::vector<uint64_t> expected;
        float first_distance;  // centre travel to the first hit
    };
    // Travel is the distance to the face less the half depth of the moving shape: 4.5 - 0.5 = 4.0
    // for kBoxA. The capsule meets the round body after 10 - 0.5 - 0.5 = 9.0. Only the 2 m wide
    // box, with a half width of 1, reaches the side box, which begins at x = 0.7.
    const Case cases[] = {
        {"box, triggers", ColliderShape::Box({1, 1, 1}), {kAllLayers, true}, {kTrigger, kBoxA, kSphereB}, 2.0f},
        {"box, no triggers", ColliderShape::Box({1, 1, 1}), {kAllLayers, false}, {kBoxA, kSphereB}, 4.0f},
        {"capsule, layer 1 only", ColliderShape::Capsule(0.5f, 2.0f), {1u << 1, true}, {kSphereB}, 9.0f},
        {"wide box grazes the side box", ColliderShape::Box({2, 1, 1}), {kAllLayers, false},
         {kBoxA, kOffAxis, kSphereB}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PhysicsHit> hits;
        world.ShapeCastAll(c.shape, {0, 0, 0}, kIdentityRotation, {0, 0, 1}, 12, hits, c.filter);
        EXPECT_EQ(Tags(hits), c.expected);
        // The single-hit cast must agree with the front of the sorted list for the same shape and
        // filter.
        PhysicsHit hit;
        ASSERT_TRUE(world.ShapeCast(c.shape, {0, 0, 0}, kIdentityRotation, {0, 0, 1}, 12, hit, c.filter));
        EXPECT_EQ(hit.user_data, c.expected.front());
        EXPECT_NEAR(hit.distance, c.first_distance, 0.03f);
    }
    // Turned a quarter about Y, the wide box is narrow along X and misses the side box.
    std::vector<PhysicsHit> hits;
    // The turn leaves a half width of 0.5 along X, short of 0.7, and a half depth of 1 along Z.
    // The far box would then be met at 13.5, still past the limit of 12.
    world.ShapeCastAll(ColliderShape::Box({2, 1, 1}), {0, 0, 0}, glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)),
                       {0, 0, 1}, 12, hits, {kAllLayers, false});
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kBoxA, kSphereB}));
}

// Standing up: a 1.8 m capsule fits under a 2.5 m ceiling, not under a 1.5 m one.
TEST(ShapeOverlap, CapsuleUnderALowCeilingOverlapsIt) {
    PhysicsWorld world;
    enum : uint64_t { kFloor = 1, kCeiling, kTriggerZone };
    AddBox(world, {0, -0.5f, 0}, {10, 1, 10}, BodyType::Static, kFloor);
    const BodyId ceiling = AddBox(world, {0, 2.0f, 0}, {10, 1, 10}, BodyType::Static, kCeiling);  // underside 1.5 m
    BodyDesc zone = BoxDesc({0, 1, 0}, Vector3(1), BodyType::Static, kTriggerZone);
    zone.is_trigger = true;
    world.CreateBody(zone);
    // The second argument is the full height including the round caps, so with its centre at 0.92
    // the capsule spans y = 0.02 to 1.82 and pokes through the underside at 1.5.
    const ColliderShape standing = ColliderShape::Capsule(0.3f, 1.8f);
    const Vector3 centre{0, 0.92f, 0};  // feet 2 cm above the floor
    std::vector<PhysicsHit> hits;
    EXPECT_EQ(world.OverlapShape(standing, centre, kIdentityRotation, hits, {kAllLayers, false}), 1);
    EXPECT_EQ(Tags(hits), (std::vector<uint64_t>{kCeiling}));
    EXPECT_EQ(world.OverlapShape(standing, centre, kIdentityRotation, hits), 2);  // the trigger too
    world.SetPosition(ceiling, {0, 3.0f, 0});
    EXPECT_EQ(world.OverlapShape(standing, centre, kIdentityRotation, hits, {kAllLayers, false}), 0);
    // All three bodies are on layer 0, so masking that layer out hides the trigger as well, even
    // though triggers are allowed.
    EXPECT_EQ(world.OverlapShape(standing, centre, kIdentityRotation, hits, {~(1u << 0), true}), 0);
}

TEST(ShapeOverlap, UnusableShapesAreReported) {
    PhysicsWorld world;
    LogCapture log;
    std::vector<PhysicsHit> hits;
    PhysicsHit hit;
    // A total height of 0.5 cannot hold two caps of radius 0.5, which need at least 1.0.
    EXPECT_EQ(world.OverlapShape(ColliderShape::Capsule(0.5f, 0.5f), {0, 0, 0}, kIdentityRotation, hits), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: OverlapShape: capsule height must be at least twice its radius"));
    EXPECT_FALSE(world.ShapeCast(ColliderShape::Box({1, 0, 1}), {0, 0, 0}, kIdentityRotation, {0, 0, 1}, 5, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: ShapeCast: box size must be positive"));
    // A mesh can be a body's shape, as the fixture's wall is, but it cannot be the shape that a
    // query moves.
    EXPECT_EQ(world.ShapeCastAll(ColliderShape::Mesh({}, {}), {0, 0, 0}, kIdentityRotation, {0, 0, 1}, 5, hits), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: ShapeCastAll: queries take a box, sphere or capsule"));
}

}  // namespace
}  // namespace engine
