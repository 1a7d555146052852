// Casts and overlaps through the static Physics functions, against colliders
// made as components.
#include <gtest/gtest.h>

#include "component_scene.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

using test::ComponentScene;

// Along +Z from the origin: a box on layer 2 ("Ignore Raycast"), a box, a
// trigger, a box on layer 8 and a sphere with a kinematic rigid body.
class QueryScene : public ::testing::Test, public ComponentScene {
protected:
    void SetUp() override {
        Box("ignored", {0, 0, 2}, Vector3(1), false, 2);
        Box("near", {0, 0, 5}, Vector3(1));
        Box("zone", {0, 0, 10}, Vector3(2), true);
        Box("layer8", {0, 0, 15}, Vector3(1), false, 8);
        SceneObject& ball = Object("ball", {0, 0, 20});
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<Rigidbody>().is_kinematic = true;
        // Colliders can be queried once a step has run. The near faces on the axis are then at z =
        // 1.5, 4.5, 9, 14.5 and 19.5.
        Steps(1);
    }

    // Keeps the order of the hits, so comparing names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.object->Name());
        return names;
    }
};

TEST_F(QueryScene, AllHitsComeNearestFirstThroughMasksAndTriggers) {
    struct Case {
        const char* label;
        int mask;
        bool triggers;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"default mask skips layer 2 and triggers", kDefaultRaycastLayers, false, {"near", "layer8", "ball"}},
        {"triggers on request", kDefaultRaycastLayers, true, {"near", "zone", "layer8", "ball"}},
        {"every layer", kEveryLayer, false, {"ignored", "near", "layer8", "ball"}},
        {"layer 8 only", 1 << 8, true, {"layer8"}},
        {"empty mask", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50.0f, c.mask, c.triggers)), c.expected);
        // The sphere runs along the same axis, so its radius changes the distances but neither the
        // set of hits nor their order.
        EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 50.0f, c.mask, c.triggers)), c.expected);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, hit, c.mask, c.triggers);
        // Has to stop the test on a mismatch, because front() on the empty list of the last case
        // would be undefined.
        ASSERT_EQ(found, !c.expected.empty());
        if (found) {
            EXPECT_EQ(hit.object->Name(), c.expected.front());
        }
    }
}

TEST_F(QueryScene, HitCarriesColliderPointNormalDistanceAndRigidbody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 17}, {0, 0, 1}, 10.0f, hit));
    EXPECT_EQ(hit.object->Name(), "ball");
    EXPECT_EQ(hit.collider, hit.object->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, hit.object->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &hit.object->GetTransform());
    // The ball's surface is at 20 - 0.5 = 19.5, which is 2.5 from the start at 17.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, 10.0f, hit));
    // The same hit object held the ball's rigid body a moment ago, so this also shows that a new
    // cast overwrites it.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, 1.0f)) << "the box is 1.5 m away";
}

TEST_F(QueryScene, SwitchedOffCollidersAndObjectsAreNotHit) {
    world.FindByName("near")->GetComponent<BoxCollider>()->SetEnabled(false);
    world.FindByName("layer8")->SetActive(false);
    // Both switches count at once, without a step; layer 2 and the trigger are left out by the
    // defaults, which leaves the ball.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50.0f)), std::vector<std::string>{"ball"});
}

TEST_F(QueryScene, OverlapSphereFindsCollidersWithinReach) {
    const auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* collider : found) out.push_back(collider->Object().Name());
        return out;
    };
    // The sphere reaches from z = 5.3 to 9.7. The near box ends at 5.5, 2.0 away, and the zone
    // begins at 9, 1.5 away, so the zone comes first once triggers are asked for.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 2.2f)), std::vector<std::string>{"near"});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 2.2f, kEveryLayer, true)),
              (std::vector<std::string>{"zone", "near"}))
        << "the zone's surface is nearer";
}

// Capsules are given by their end-sphere centres: one lying across the line
// hits everything on it, an upright one beside the line hits nothing.
TEST_F(QueryScene, CapsuleAndBoxCastsAndOverlapsFollowTheirPose) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::CapsuleCast({-1, 0, 0}, {1, 0, 0}, 0.3f, {0, 0, 1}, 30, hit));
    EXPECT_EQ(hit.object->Name(), "near");
    // The capsule's side leads by its radius: 4.5 - 0.3 = 4.2.
    EXPECT_NEAR(hit.distance, 4.2f, 0.03f);
    EXPECT_EQ(Names(Physics::CapsuleCastAll({-1, 0, 0}, {1, 0, 0}, 0.3f, {0, 0, 1}, 30)),
              (std::vector<std::string>{"near", "layer8", "ball"}));
    // At x = 1.3 with radius 0.3 the capsule comes no closer to the axis than x = 1.0, and the
    // solid shapes end at 0.5.
    EXPECT_EQ(Names(Physics::CapsuleCastAll({1.3f, -1, 0}, {1.3f, 1, 0}, 0.3f, {0, 0, 1}, 30)),
              std::vector<std::string>{});
    // The trigger flag is on, yet the box before the zone must still be the one returned.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, Vector3(0.25f), {0, 0, 1}, 30, hit, kIdentityRotation,
                                 kDefaultRaycastLayers, true));
    EXPECT_EQ(hit.object->Name(), "near");
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 0}, Vector3(0.25f), {0, 0, 1}, 30, kIdentityRotation, 1 << 8)),
              std::vector<std::string>{"layer8"});
    EXPECT_EQ(Physics::OverlapCapsule({0, 0, 9}, {0, 0, 11}, 0.2f).size(), 0u) << "triggers left out";
    EXPECT_EQ(Physics::OverlapCapsule({0, 0, 9}, {0, 0, 11}, 0.2f, kEveryLayer, true).size(), 1u);
    const Quaternion turned = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    // The sizes are half extents: the box reaches from x = 1.5 back to 0.3 and so into the near
    // box, which ends at 0.5.
    EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 5}, {1.2f, 0.2f, 0.2f}).size(), 1u);
    // A quarter turn about Y points the long side along Z, so the box now reaches only to x = 1.3
    // and misses.
    EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 5}, {1.2f, 0.2f, 0.2f}, turned).size(), 0u);
}

TEST_F(QueryScene, CastsSeeATransformMovedSinceTheStepAfterSyncTransforms) {
    world.FindByName("near")->GetTransform().SetPosition({0, 0, 30});
    // Setting the transform alone does not move the collider; queries use the old pose until a
    // step or a sync.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50.0f)).front(), "near") << "not synced yet";
    Physics::SyncTransforms();
    // The moved box now lies behind the ball and is listed last.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 50.0f)), (std::vector<std::string>{"layer8", "ball", "near"}));
}

// A plain TEST with a bare World, because ComponentScene would add the service. The query must
// report a miss and log an error that names the call.
TEST(PhysicsWithoutService, QueriesLogAndFindNothing) {
    World world;
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: Raycast: the world has no PhysicsService"));
}

}  // namespace
}  // namespace engine
