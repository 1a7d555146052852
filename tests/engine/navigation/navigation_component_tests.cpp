// NavMeshAgent and NavMeshObstacle components driven by the NavigationService.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_service.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// World time for one step; 20 frames make one second.
constexpr float kFrame = 0.05f;

// Holds a world with a navigation service but no mesh: tests place colliders and agents, then call
// Rebuild themselves, since the order of those two is part of what they check.
class NavigationScene : public ::testing::Test {
protected:
    NavigationScene() : navigation(&world.AddService(std::make_unique<NavigationService>())) {}

    // Returns the collider so that a test can turn the box into a trigger, give it a body or
    // change its layer. Left as it is, it counts as static and solid.
    BoxCollider& Box(const std::string& name, const Vector3& center, const Vector3& size) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(center);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    // A 20 m floor whose top is at y = 0.
    void Floor() { Box("floor", {0, -0.5f, 0}, {20, 1, 20}); }

    NavMeshAgent& Agent(const Vector3& position) {
        SceneObject& object = world.CreateObject("agent");
        // The position is set before the agent is added, because tests ask IsOnNavMesh right after
        // this returns, without a frame in between.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    // Declared before the pointer because the constructor takes the pointer from a service added
    // to this world.
    World world;
    NavigationService* navigation;
};

TEST_F(NavigationScene, AgentWalksAroundAWallToItsDestination) {
    Floor();
    Box("wall", {0, 1, 0}, {12, 2, 1});
    ASSERT_TRUE(navigation->Rebuild());
    NavMeshAgent& agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));

    float widest = 0.0f;
    bool turned_toward_motion = false;
    // Ends on arrival within 0.3, or after 400 frames, which is 20 seconds of world time, so an
    // agent that gets stuck fails the checks below and does not hang the test.
    for (int i = 0; i < 400 && glm::distance(agent.GetTransform().Position(), Vector3(0, 0, 5)) > 0.3f; ++i) {
        Frames(1);
        const Transform& transform = agent.GetTransform();
        widest = std::max(widest, std::abs(transform.Position().x));
        const Vector3 velocity = agent.Velocity();
        // The speed check comes first so that a velocity near zero is not normalized. A dot above
        // 0.9 means facing within about 26 degrees of the motion, and one such frame is enough.
        if (glm::length(velocity) > 1.0f && glm::dot(transform.Forward(), glm::normalize(velocity)) > 0.9f)
            turned_toward_motion = true;
    }
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), Vector3(0, 0, 5)), 0.0f, 0.3f);
    EXPECT_GT(widest, 6.0f) << "went round the end of the wall";
    EXPECT_TRUE(turned_toward_motion);
    EXPECT_LT(agent.RemainingDistance(), 0.3f);
}

TEST_F(NavigationScene, SceneWithoutWalkableGeometryLeavesAgentsOffTheMesh) {
    // Rebuilding an empty world succeeds; agents just find no mesh to join.
    ASSERT_TRUE(navigation->Rebuild());
    NavMeshAgent& agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({3, 0, 0}));
    EXPECT_FALSE(agent.HasPath());
    // Warp returns false here but still moves the transform, and the frames after it must leave
    // the agent where it was put.
    EXPECT_FALSE(agent.Warp({1, 0, 0})) << "put there, still off the mesh";
    Frames(5);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 5.0f).has_value());
}

TEST_F(NavigationScene, AgentsMadeBeforeTheBuildJoinTheMeshAfterIt) {
    Floor();
    NavMeshAgent& agent = Agent({2, 0, 2});
    EXPECT_FALSE(agent.IsOnNavMesh());
    ASSERT_TRUE(navigation->Rebuild());
    // No frame has passed since Rebuild, so the rebuild itself must bring waiting agents onto the
    // new mesh.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({4, 0, 2}));
}

TEST_F(NavigationScene, DisabledAgentIsOffTheMeshAndComesBackWhereItsTransformWasPut) {
    Floor();
    ASSERT_TRUE(navigation->Rebuild());
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Moved while disabled, the agent must rejoin at (5, 0, 5) and not jump back to where it left
    // the mesh.
    agent.GetTransform().SetPosition({5, 0, 5});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    Frames(2);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), Vector3(5, 0, 5)), 0.0f, 0.15f) << "on the mesh surface";
    // Deactivating the object takes the agent off the mesh just as disabling the component does.
    agent.Object().SetActive(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
}

TEST_F(NavigationScene, StoppedAgentsAndTimeScaleZeroHoldStill) {
    Floor();
    ASSERT_TRUE(navigation->Rebuild());
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Stopping keeps the destination: it is not set again below, yet the agent walks once it is
    // released.
    agent.SetStopped(true);
    Frames(10);
    EXPECT_NEAR(agent.GetTransform().Position().x, -5.0f, 0.05f);

    agent.SetStopped(false);
    world.GetTime().time_scale = 0.0f;
    Frames(10);
    EXPECT_NEAR(agent.GetTransform().Position().x, -5.0f, 0.05f);

    world.GetTime().time_scale = 1.0f;
    agent.params.speed = 1.0f;  // read on the next update
    // 20 frames of 0.05 make one second, so at speed 1 the agent goes from -5 to about -4.
    Frames(20);
    EXPECT_NEAR(agent.GetTransform().Position().x, -4.0f, 0.3f) << "one second at 1 m/s";
}

TEST_F(NavigationScene, GrowingObstaclePushesAgentsAway) {
    Floor();
    ASSERT_TRUE(navigation->Rebuild());
    SceneObject& player = world.CreateObject("player");
    player.GetTransform().SetPosition({0, 1, 0});
    auto& obstacle = player.AddComponent<NavMeshObstacle>();
    obstacle.radius = 0.65f;
    NavMeshAgent& agent = Agent({1.5f, 0, 0});
    // At radius 0.65 the obstacle does not reach the agent 1.5 away, so the agent must stay put;
    // later movement is then due to the growth.
    Frames(5);
    EXPECT_NEAR(agent.GetTransform().Position().x, 1.5f, 0.1f);
    for (int i = 0; i < 40; ++i) {
        // From 0.65 the radius reaches 5 on the 18th frame, which leaves 22 frames for the agent
        // to get clear.
        obstacle.radius = std::min(5.0f, obstacle.radius + 0.25f);  // blended up over frames
        Frames(1);
    }
    const Vector3 position = agent.GetTransform().Position();
    // Measured flat from the origin, where the obstacle stands, because the player is 1 above the
    // floor. The agent has no destination, so only the push can have moved it.
    EXPECT_GT(glm::length(Vector3(position.x, 0, position.z)), 5.0f);
}

TEST_F(NavigationScene, SamplePositionFindsTheNearestPointOnTheMesh) {
    Floor();
    ASSERT_TRUE(navigation->Rebuild());
    const auto found = Navigation::SamplePosition({3, 1.0f, 3}, 2.0f);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->y, 0.0f, 0.2f);
    // The floor is 10 below this point and the radius only 2, so there is no result, although mesh
    // lies straight under it.
    EXPECT_FALSE(Navigation::SamplePosition({3, 10.0f, 3}, 2.0f).has_value());
}

TEST_F(NavigationScene, OnlyStaticSolidCollidersOnWalkableLayersMakeTheMesh) {
    Floor();
    // Each of the next boxes is left out for one reason: a trigger, a moving body, a kinematic
    // body, a disabled collider, an inactive object, or a layer outside the default mask. The
    // ledge on layer 10 is the one that counts.
    Box("zone", {0, 1, 0}, Vector3(2)).is_trigger = true;
    Box("crate", {3, 1, 0}, Vector3(1)).Object().AddComponent<Rigidbody>();
    Box("lift", {-3, 1, 0}, Vector3(1)).Object().AddComponent<Rigidbody>().is_kinematic = true;
    Box("off", {0, 1, 3}, Vector3(1)).SetEnabled(false);
    Box("hidden", {0, 1, -3}, Vector3(1)).Object().SetActive(false);
    Box("marker", {-3, 1, 3}, Vector3(1)).Object().SetLayer(5);
    Box("ledge", {3, 1, 3}, Vector3(1)).Object().SetLayer(10);
    world.CreateObject("player").AddComponent<CharacterController>();
    const NavMeshGeometry geometry = NavigationService::CollectStaticGeometry(world);
    ASSERT_EQ(geometry.SolidBoxes().size(), 2u) << "the floor and the ledge on world layer 10";
    EXPECT_NEAR(geometry.SolidBoxes()[1].center.x, 3.0f, 1e-4f);
    // With only bit 5 set, the marker skipped above is the single match, and even the floor drops
    // out.
    const NavMeshGeometry marker_only = NavigationService::CollectStaticGeometry(world, 1u << 5);
    ASSERT_EQ(marker_only.SolidBoxes().size(), 1u);
    EXPECT_NEAR(marker_only.SolidBoxes()[0].center.x, -3.0f, 1e-4f);
}

TEST_F(NavigationScene, PickupsAndBodyPartsCutNoHoleInTheMesh) {
    Floor();
    // These boxes reach below the floor's surface and would cut a hole if counted. Their half
    // width of 0.75 is more than the search radius of 0.2, so mesh beside them cannot answer for
    // the point under their middle.
    Box("pickup", {3, 0.5f, 0}, Vector3(1.5f)).is_trigger = true;
    Box("arm", {-3, 0.5f, 0}, Vector3(1.5f)).Object().AddComponent<Rigidbody>().is_kinematic = true;
    Box("crate", {0, 0.75f, 4}, Vector3(1.5f));
    ASSERT_TRUE(navigation->Rebuild());
    for (const Vector3& under : {Vector3(3, 0, 0), Vector3(-3, 0, 0)}) {
        const std::optional<Vector3> point = navigation->Mesh().FindNearestPoint(under, 0.2f);
        ASSERT_TRUE(point) << under.x;
        EXPECT_LT(glm::distance(*point, under), 0.15f);
    }
    // Shows that the same size of box does cut a hole when it is static. Its top at 1.5 is out of
    // reach of the 0.2 search.
    EXPECT_FALSE(navigation->Mesh().FindNearestPoint({0, 0, 4}, 0.2f)) << "a static crate does cut one";
}

TEST_F(NavigationScene, DestinationReadsAsAPathInTheFrameItIsSet) {
    Floor();
    ASSERT_TRUE(navigation->Rebuild());
    NavMeshAgent& agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Asked before any step, so code that sets a destination and checks HasPath in the same frame
    // does not take the agent for idle.
    EXPECT_TRUE(agent.HasPath());
    Frames(1);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.GetTransform().Position().x, -5.0f);
}

TEST(NavigationSettings, SceneSettingsOverrideDefaultsAndBadValuesAreNamed) {
    LogCapture log;
    // One value has the wrong type. It must keep its default and be named in the log, while the
    // other settings are still read. Layers 2 and 7 become the mask 4 + 128 = 132.
    const Json settings = Json::parse(R"({"agent_radius": 0.3, "max_slope": 30, "agent_height": "tall", "nav_layers": [2, 7]})");
    const NavSceneSettings read = NavigationService::SettingsFromScene(settings);
    EXPECT_FLOAT_EQ(read.build.agent_radius, 0.3f);
    EXPECT_FLOAT_EQ(read.build.max_slope, 30.0f);
    EXPECT_FLOAT_EQ(read.build.agent_height, NavMeshBuildSettings{}.agent_height);
    EXPECT_EQ(read.layer_mask, (1u << 2) | (1u << 7));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Navigation: scene setting 'agent_height' must be a number, found \"tall\""));

    // Not a list, a layer past bit 31, and a name in place of a number. The list [0, 32] is
    // dropped whole: layer 0 is not kept by itself, and the mask stays at its default.
    for (const char* bad : {R"({"nav_layers": 3})", R"({"nav_layers": [0, 32]})", R"({"nav_layers": ["floor"]})"}) {
        // A new capture for each case, so a message logged for an earlier one cannot satisfy the
        // check.
        LogCapture bad_log;
        EXPECT_EQ(NavigationService::SettingsFromScene(Json::parse(bad)).layer_mask, NavSceneSettings{}.layer_mask) << bad;
        EXPECT_TRUE(bad_log.ContainsPrefix(LogLevel::Error, "Navigation: scene setting 'nav_layers' must be a list of layers 0 to 31, found ")) << bad;
    }
}

}  // namespace
}  // namespace engine
