/*
 * Drives a NavCrowd in fixed steps over small test meshes and checks how agents walk, stop, warp,
 * are disabled and make room for obstacles. A test adds agents, gives them destinations, runs
 * Simulate and then compares positions with tolerances, since steering does not land on exact
 * points. Calls that cannot be carried out return false or an empty handle, and the refusals for
 * bad values or a full crowd also log an error. Agent and obstacle handles belong to the crowd
 * that gave them out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_crowd.h"
#include "nav_test_scenes.h"

namespace engine {
namespace {

using nav_test::Flat;

constexpr float kStep = 1.0f / 30.0f;

// Steps the crowd for up to `seconds`, stopping early once `done` holds.
void Simulate(NavCrowd& crowd, float seconds, const std::function<bool()>& done = nullptr) {
    // Running out of time is not a failure in itself; callers check the wanted state again
    // afterwards, and that is where a timeout shows.
    for (float t = 0.0f; t < seconds; t += kStep) {
        crowd.Update(kStep);
        // Tested after the update, so at least one step is taken, and a callback that records
        // values sees each new position.
        if (done && done()) return;
    }
}

bool Resting(const NavCrowd& crowd, NavAgentId agent) {
    // Velocity settles towards zero without having to reach it exactly, so anything below 0.01
    // units per second counts as standing still.
    return glm::length(crowd.Velocity(agent)) < 0.01f;
}

TEST(NavCrowd, AgentWalksAroundAWallAndStopsWithinStoppingDistance) {
    NavCrowd crowd(nav_test::Build(nav_test::WallScene()));
    NavAgentParams params;
    params.stopping_distance = 1.0f;
    const NavAgentId agent = crowd.AddAgent(Vector3(0, 0, -5), params);
    const Vector3 goal(0, 0, 5);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));

    float widest = 0.0f;
    Simulate(crowd, 20.0f, [&] {
        // Recorded in the callback because the sideways swing happens along the way and cannot be
        // seen from the final position.
        widest = std::max(widest, std::abs(crowd.Position(agent).x));
        // The distance is needed as well: an agent that has not set off yet is also at rest, and
        // the run would end at the start.
        return Flat(crowd.Position(agent), goal) < 3.0f && Resting(crowd, agent);
    });
    EXPECT_GT(widest, 6.0f);  // went round the wall's end
    const float left = Flat(crowd.Position(agent), goal);
    // The agent should halt about 1 unit from the goal: at most 1.15 away, and by the check below
    // not nearer than 0.7.
    EXPECT_LE(left, params.stopping_distance + 0.15f);
    EXPECT_GE(left, params.stopping_distance - 0.3f);  // stopped, did not walk on to the point
    EXPECT_TRUE(Resting(crowd, agent));
    // Arriving does not clear the path, so HasPath cannot be used to tell that an agent has
    // finished.
    EXPECT_TRUE(crowd.HasPath(agent));
}

TEST(NavCrowd, RemainingDistanceFollowsThePathAndShrinks) {
    NavCrowd crowd(nav_test::Build(nav_test::WallScene()));
    const NavAgentId agent = crowd.AddAgent(Vector3(0, 0, -5));
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);  // no destination yet
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(0, 0, 5)));
    // The path may take some updates to appear after SetDestination, so the distance is read only
    // once HasPath holds.
    Simulate(crowd, 2.0f, [&] { return crowd.HasPath(agent); });
    ASSERT_TRUE(crowd.HasPath(agent));
    float previous = crowd.RemainingDistance(agent);
    EXPECT_GT(previous, 15.0f);  // round the wall, not the straight 10 m

    for (int second = 0; second < 4; ++second) {
        Simulate(crowd, 1.0f);
        const float now = crowd.RemainingDistance(agent);
        // Each second must take off more than 1 unit, so an agent that merely creeps or stands
        // still fails.
        EXPECT_LT(now, previous - 1.0f) << "after " << second + 1 << " s";
        previous = now;
    }
    Simulate(crowd, 10.0f, [&] { return Resting(crowd, agent); });
    EXPECT_LT(crowd.RemainingDistance(agent), 0.1f);
}

TEST(NavCrowd, StoppedAgentHoldsAndGoesOnWhenReleased) {
    NavCrowd crowd(nav_test::FloorMesh());
    const NavAgentId agent = crowd.AddAgent(Vector3(-6, 0, 0));
    const Vector3 goal(6, 0, 0);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));
    Simulate(crowd, 1.0f);
    // Makes sure the agent is really moving, as otherwise the check that stopping holds it would
    // prove nothing.
    ASSERT_GT(glm::length(crowd.Velocity(agent)), 1.0f);

    ASSERT_TRUE(crowd.SetStopped(agent, true));
    const Vector3 held = crowd.Position(agent);
    Simulate(crowd, 1.0f);
    EXPECT_TRUE(crowd.IsStopped(agent));
    // The position was taken before any further update, so the agent must halt at once rather than
    // glide to a stop.
    EXPECT_LT(glm::distance(crowd.Position(agent), held), 1e-3f);
    EXPECT_TRUE(Resting(crowd, agent));
    EXPECT_TRUE(crowd.HasPath(agent));

    // No new SetDestination follows: the path survived the stop, and releasing the agent is enough
    // to send it on.
    ASSERT_TRUE(crowd.SetStopped(agent, false));
    Simulate(crowd, 10.0f, [&] { return Flat(crowd.Position(agent), goal) < 0.1f; });
    EXPECT_LT(Flat(crowd.Position(agent), goal), 0.1f);
}

TEST(NavCrowd, WarpTeleportsOntoTheMeshAndDropsThePath) {
    NavCrowd crowd(nav_test::FloorMesh());
    const NavAgentId agent = crowd.AddAgent(Vector3(-6, 0, 0));
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(6, 0, 0)));
    Simulate(crowd, 0.5f);

    ASSERT_TRUE(crowd.Warp(agent, Vector3(3, 0.5f, 3)));
    // The point given was 0.5 above the floor; the agent is set down on the mesh, with the height
    // checked separately on the next line.
    EXPECT_LT(Flat(crowd.Position(agent), Vector3(3, 0, 3)), 1e-3f);
    EXPECT_NEAR(crowd.Position(agent).y, 0.0f, 0.15f);
    EXPECT_FALSE(crowd.HasPath(agent));
    Simulate(crowd, 1.0f);
    // A second of updates shows that the old destination at x = 6 no longer pulls the agent.
    EXPECT_LT(Flat(crowd.Position(agent), Vector3(3, 0, 3)), 0.05f);

    // Far from any mesh: the agent is left where it was put, off the mesh.
    EXPECT_FALSE(crowd.Warp(agent, Vector3(50, 0, 50)));
    EXPECT_FALSE(crowd.IsOnNavMesh(agent));
    // False does not mean that nothing happened: the position is taken over exactly, but the agent
    // has left the mesh and cannot be given a destination until it is warped back.
    EXPECT_EQ(crowd.Position(agent), Vector3(50, 0, 50));
    EXPECT_FALSE(crowd.SetDestination(agent, Vector3(0, 0, 0)));
}

TEST(NavCrowd, AgentInASceneWithoutMeshIsOffItUntilWarpedOntoOne) {
    NavCrowd crowd(nav_test::Build(NavMeshGeometry()));
    const Vector3 start(2, 0, 2);
    const NavAgentId agent = crowd.AddAgent(start);
    // The handle is valid even with no mesh to stand on; being off the mesh is a state of the
    // agent and not a failure to add it.
    ASSERT_TRUE(agent);
    EXPECT_FALSE(crowd.IsOnNavMesh(agent));
    EXPECT_FALSE(crowd.SetDestination(agent, Vector3(0, 0, 0)));
    EXPECT_FALSE(crowd.HasPath(agent));
    Simulate(crowd, 0.5f);
    // Compared exactly, because updates must leave an agent that is off the mesh untouched.
    EXPECT_EQ(crowd.Position(agent), start);
    EXPECT_EQ(crowd.Velocity(agent), Vector3(0.0f));
    EXPECT_FALSE(crowd.Warp(agent, Vector3(0, 0, 0)));

    // Walkable geometry arrives (a rebuild); the agent was left far outside it.
    crowd.SetNavMesh(nav_test::FloorMesh(4.0f));
    EXPECT_FALSE(crowd.Warp(agent, Vector3(30, 0, 30)));
    EXPECT_FALSE(crowd.IsOnNavMesh(agent));
    ASSERT_TRUE(crowd.Warp(agent, Vector3(1, 0, 1)));
    EXPECT_TRUE(crowd.IsOnNavMesh(agent));
    EXPECT_TRUE(crowd.SetDestination(agent, Vector3(-1, 0, -1)));
    Simulate(crowd, 5.0f);
    EXPECT_LT(Flat(crowd.Position(agent), Vector3(-1, 0, -1)), 0.1f);
}

TEST(NavCrowd, RebuiltMeshKeepsAgentsAndTheirDestinations) {
    NavCrowd crowd(nav_test::FloorMesh());
    const NavAgentId agent = crowd.AddAgent(Vector3(-6, 0, 0));
    ASSERT_TRUE(crowd.SetDestination(agent, Vector3(6, 0, 0)));
    Simulate(crowd, 1.0f);
    const Vector3 before = crowd.Position(agent);
    crowd.SetNavMesh(nav_test::FloorMesh());
    // Swapping the mesh must not move the agent. It then goes on to its goal without a second
    // SetDestination, so the crowd carries the destination over.
    EXPECT_LT(glm::distance(crowd.Position(agent), before), 1e-3f);
    Simulate(crowd, 10.0f, [&] { return Flat(crowd.Position(agent), Vector3(6, 0, 0)) < 0.1f; });
    EXPECT_LT(Flat(crowd.Position(agent), Vector3(6, 0, 0)), 0.1f);
}

TEST(NavCrowd, GrowingObstaclePushesAnIdleAgentAway) {
    NavCrowd crowd(nav_test::FloorMesh());
    NavAgentParams params;
    params.radius = 0.4f;
    const NavAgentId agent = crowd.AddAgent(Vector3(1.0f, 0, 0.3f), params);
    const Vector3 center(0, 0, 0);
    const NavObstacleId obstacle = crowd.AddObstacle(center, 0.2f, 2.0f);
    ASSERT_TRUE(obstacle);
    Simulate(crowd, 0.5f);
    // The agent is about 1.04 from the centre and the two radii add up to 0.6, so there is no
    // contact and nothing should push it.
    EXPECT_LT(Flat(crowd.Position(agent), Vector3(1.0f, 0, 0.3f)), 0.01f);  // not touched yet

    float radius = 0.2f;
    for (int frame = 0; frame < 60; ++frame) {  // grows to 5 m in 1.6 s, past the agent's own neighbour range
        // From 0.2 the radius grows 0.1 per step, reaches 5 after 48 steps and stays there for the
        // last 12 of the 60.
        radius = std::min(5.0f, radius + 0.1f);
        ASSERT_TRUE(crowd.SetObstacle(obstacle, center, radius, 2.0f));
        crowd.Update(kStep);
    }
    Simulate(crowd, 0.5f);
    // The agent must end outside the full-grown obstacle: 5 + 0.4 - 0.1 = 5.3 from the centre at
    // least.
    EXPECT_GE(Flat(crowd.Position(agent), center), radius + params.radius - 0.1f);
}

TEST(NavCrowd, WalkingAgentSteersAroundAnObstacle) {
    NavCrowd crowd(nav_test::FloorMesh());
    NavAgentParams params;
    params.radius = 0.4f;
    const NavAgentId agent = crowd.AddAgent(Vector3(0, 0, -7), params);
    const float obstacle_radius = 1.0f;
    ASSERT_TRUE(crowd.AddObstacle(Vector3(0, 0, 0), obstacle_radius, 2.0f));
    const Vector3 goal(0, 0, 7);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));
    // Starts at infinity so that the first measured distance replaces it.
    float closest = std::numeric_limits<float>::infinity();
    Simulate(crowd, 15.0f, [&] {
        closest = std::min(closest, Flat(crowd.Position(agent), Vector3(0.0f)));
        return Flat(crowd.Position(agent), goal) < 0.1f;
    });
    // The straight line runs through the obstacle's centre. Keeping 1 + 0.4 - 0.15 = 1.25 away at
    // the nearest point shows that the agent went around it.
    EXPECT_GE(closest, obstacle_radius + params.radius - 0.15f);
    EXPECT_LT(Flat(crowd.Position(agent), goal), 0.1f);
}

TEST(NavCrowd, RemovedAgentIsGoneAndItsHandleStaysStale) {
    NavCrowd crowd(nav_test::FloorMesh());
    const NavAgentId removed = crowd.AddAgent(Vector3(-2, 0, 0));
    const NavAgentId kept = crowd.AddAgent(Vector3(2, 0, 0));
    ASSERT_TRUE(crowd.RemoveAgent(removed));
    // Removing the same agent twice returns false the second time and does not touch the agent
    // that is left.
    EXPECT_FALSE(crowd.RemoveAgent(removed));
    EXPECT_EQ(crowd.AgentCount(), 1);

    const NavAgentId reused = crowd.AddAgent(Vector3(-4, 0, 0));  // takes the freed slot
    // The slot is used again but the handle differs, so an old copy cannot reach the new agent by
    // mistake.
    EXPECT_NE(reused, removed);
    EXPECT_FALSE(crowd.SetDestination(removed, Vector3(0.0f)));
    EXPECT_FALSE(crowd.IsOnNavMesh(removed));
    // Params returns null for a stale handle, so callers have to check it before reading through
    // it.
    EXPECT_EQ(crowd.Params(removed), nullptr);

    // The kept agent walks straight through where the removed one stood.
    ASSERT_TRUE(crowd.SetDestination(kept, Vector3(-2, 0, 0)));
    Simulate(crowd, 5.0f);
    EXPECT_LT(Flat(crowd.Position(kept), Vector3(-2, 0, 0)), 0.1f);
    // The tolerance is wider than for the walking agent, which leaves room for small shifts of an
    // agent that has no destination.
    EXPECT_LT(Flat(crowd.Position(reused), Vector3(-4, 0, 0)), 0.6f);
}

TEST(NavCrowd, DisabledAgentLeavesTheCrowdAndResumesWhenEnabled) {
    NavCrowd crowd(nav_test::FloorMesh());
    const NavAgentId agent = crowd.AddAgent(Vector3(-6, 0, 0));
    const NavAgentId walker = crowd.AddAgent(Vector3(6, 0, 0));
    const Vector3 goal(6, 0, 0);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));
    Simulate(crowd, 1.0f);
    ASSERT_TRUE(crowd.SetEnabled(agent, false));
    const Vector3 parked = crowd.Position(agent);
    // A disabled agent counts as off the mesh although its position has not changed.
    EXPECT_FALSE(crowd.IsOnNavMesh(agent));
    EXPECT_FALSE(crowd.IsEnabled(agent));

    // Out of the crowd, it is no obstacle for others.
    ASSERT_TRUE(crowd.SetDestination(walker, parked));
    Simulate(crowd, 6.0f);
    // Coming within 0.1 of the parked position would not work if the disabled agent still took up
    // space there.
    EXPECT_LT(Flat(crowd.Position(walker), parked), 0.1f);
    EXPECT_EQ(crowd.Position(agent), parked);

    // The walker now stands on the parked agent's spot, so it is moved away before that agent
    // comes back into the crowd.
    ASSERT_TRUE(crowd.Warp(walker, Vector3(0, 0, 6)));
    ASSERT_TRUE(crowd.SetEnabled(agent, true));
    EXPECT_TRUE(crowd.IsOnNavMesh(agent));
    // The destination set before disabling is still in force and is not given again.
    Simulate(crowd, 10.0f, [&] { return Flat(crowd.Position(agent), goal) < 0.1f; });
    EXPECT_LT(Flat(crowd.Position(agent), goal), 0.1f);
}

TEST(NavCrowd, DestinationOffTheMeshIsRefusedAndTheOldOneKept) {
    NavCrowd crowd(nav_test::FloorMesh());
    const NavAgentId agent = crowd.AddAgent(Vector3(-6, 0, 0));
    const Vector3 goal(6, 0, 0);
    ASSERT_TRUE(crowd.SetDestination(agent, goal));
    EXPECT_FALSE(crowd.SetDestination(agent, Vector3(40, 0, 0)));
    // Height counts too: this point is above the middle of the floor, but 5 units up is too far
    // from the mesh.
    EXPECT_FALSE(crowd.SetDestination(agent, Vector3(0, 5, 0)));
    // A refused request leaves the earlier goal in place, and the walk below shows that the agent
    // still follows it.
    EXPECT_LT(Flat(crowd.Destination(agent), goal), 1e-3f);
    Simulate(crowd, 10.0f, [&] { return Flat(crowd.Position(agent), goal) < 0.1f; });
    EXPECT_LT(Flat(crowd.Position(agent), goal), 0.1f);
}

TEST(NavCrowd, RefusesBadAgentsAndObstaclesAndAFullCrowd) {
    NavCrowdSettings settings;
    settings.max_agents = 2;
    NavCrowd crowd(nav_test::FloorMesh(), settings);
    struct Case {
        std::function<void(NavAgentParams&)> change;
        std::string error;
    };
    const Case cases[] = {
        {[](auto& p) { p.radius = 0.0f; }, "NavCrowd: agent radius must be above 0"},
        {[](auto& p) { p.speed = std::numeric_limits<float>::quiet_NaN(); }, "NavCrowd: agent speed must be 0 or more"},
        {[](auto& p) { p.stopping_distance = -1.0f; }, "NavCrowd: agent stopping_distance must be 0 or more"},
    };
    for (const Case& test : cases) {
        // Starts from the defaults for each case, so exactly one field is bad and the message can
        // be tied to it.
        NavAgentParams params;
        test.change(params);
        LogCapture log;
        EXPECT_FALSE(crowd.AddAgent(Vector3(0.0f), params));
        EXPECT_TRUE(log.Contains(LogLevel::Error, test.error)) << test.error;
    }
    LogCapture log;
    EXPECT_FALSE(crowd.AddObstacle(Vector3(0.0f), -1.0f, 2.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "NavCrowd: obstacle needs a finite position, a radius of 0 or more and a "
                             "height above 0"));

    // The refused agents and the refused obstacle took no slot, so both places are still free
    // here.
    const NavAgentId agent = crowd.AddAgent(Vector3(0.0f));
    ASSERT_TRUE(crowd.AddObstacle(Vector3(3, 0, 0), 0.5f, 2.0f));
    // The limit of 2 is shared: one agent and one obstacle fill the crowd, and the next agent is
    // turned away.
    EXPECT_FALSE(crowd.AddAgent(Vector3(1, 0, 0)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavCrowd: the crowd is full (2 agents and obstacles)"));
    NavAgentParams bad;
    bad.height = -1.0f;
    EXPECT_FALSE(crowd.SetParams(agent, bad));
    // One bad field refuses the whole set; the agent was added with the defaults and still has the
    // default height.
    EXPECT_EQ(crowd.Params(agent)->height, NavAgentParams{}.height);  // old parameters kept
}

}  // namespace
}  // namespace engine
