// The brain's life: surviving its start, speeds by difficulty, the route, following,
// hunting and the data it cannot work with.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "enemies/waypoint_group.h"
#include "npc_fixture.h"

namespace kestro {
namespace {

using testing::NpcTest;

class AiTest : public NpcTest {
protected:
    // Builds a route from positions, in walking order. The waypoints are children of the group and
    // are created before the component is added, so that it finds them when it starts; a group
    // without children reports an empty route instead.
    WaypointGroup& Route(std::initializer_list<engine::Vector3> points, const char* name = "Route") {
        engine::SceneObject& group = world_.CreateObject(name);
        for (const auto& point : points)
            world_.CreateObject("Waypoint", &group.GetTransform()).GetTransform().SetPosition(point);
        WaypointGroup& route = group.AddComponent<WaypointGroup>();
        // One frame lets the group start, so callers can use its wayPoints at once.
        world_.Step(kFrame);
        return route;
    }
    // This overload would hide the fixture's Feet() for the player, so the using line below brings
    // that one back into scope.
    engine::Vector3 Feet(const AI& npc) const { return npc.GetTransform().Position(); }
    using NpcTest::Feet;
};

// The fixed seed makes the draws repeatable. Of 200 brains at a chance of 0.25 about 50 should
// stay, and the open range from 35 to 65 leaves room for chance without accepting a rate of one
// half or one in ten.
TEST_F(AiTest, ASpawnChanceOfAQuarterKeepsAboutOneInFour) {
    BuildLevel();
    engine::Random::Seed(7);
    // A Ref turns false once its object is destroyed, so the survivors can be counted without
    // touching a dead brain.
    std::vector<engine::Ref<AI>> made;
    // The handle is taken before the first frame: a brain that loses the draw is gone after it.
    for (int i = 0; i < 200; ++i)
        MakeNpc({float(i % 20) * 2.0f - 20.0f, 0.0f, 30.0f + float(i / 20) * 2.0f}, 0.0f, [&made](AI& brain, NPCAttack&) {
            brain.randomSpawnChance = 0.25f;
            made.emplace_back(brain);
        });
    Run(0.1f);
    int alive = 0;
    for (const auto& npc : made) alive += npc ? 1 : 0;
    EXPECT_GT(alive, 35);
    EXPECT_LT(alive, 65);
}

TEST_F(AiTest, ZombieSpeedRaisesTheSpeedsOnceHoweverOftenTheNpcIsEnabled) {
    // The difficulty is set before the NPC is made, because the brain takes its speed bonus as it
    // comes to life.
    hub_->difficulityLevel.resize(1);
    hub_->difficulityLevel[0].zombieSpeed = 50.0f;
    hub_->diffLevel = 0;
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 10.0f});
    EXPECT_FLOAT_EQ(npc.runSpeed, 9.0f);
    EXPECT_FLOAT_EQ(npc.walkSpeed, 1.5f);
    // Switching the object off and on runs the enabling code again. A bonus applied there a second
    // time would push the speeds past 9 and 1.5.
    npc.Object().SetActive(false);
    npc.Object().SetActive(true);
    EXPECT_FLOAT_EQ(npc.runSpeed, 9.0f);
    EXPECT_FLOAT_EQ(npc.walkSpeed, 1.5f);
}

TEST_F(AiTest, EnablingAgainDropsTheWeaveOffset) {
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 10.0f}, 0.0f, [](AI& brain, NPCAttack&) { brain.hasCurvyRun = true; });
    npc.isStop = true;  // keeps the distance it is given
    npc.targetDistance = 20.0f;
    Run(1.2f);
    // At a distance of 20 the weave moves the aim 10 to the side. Checking this first shows that
    // there is an offset to drop, otherwise the zero below would prove nothing.
    EXPECT_EQ(npc.vec3, engine::Vector3(-10.0f, 0.0f, 0.0f));
    npc.Object().SetActive(false);
    npc.Object().SetActive(true);
    EXPECT_EQ(npc.vec3, engine::Vector3(0.0f));
}

// The route turns at both ends without repeating the end waypoint: from 1 it goes to 2 and 3, back
// to 2 and 1, then out again to 2 and 3.
TEST_F(AiTest, NextWaypointWalksTheRouteBackAndForth) {
    BuildLevel({0.0f, 0.0f, -40.0f});
    WaypointGroup& route = Route({{0, 0, 10}, {0, 0, 14}, {0, 0, 18}});
    AI& npc = MakeNpc({20.0f, 0.0f, 0.0f}, 0.0f, [&](AI& brain, NPCAttack&) { brain.standWatch = true; });
    npc.waypointGroup = route;
    std::vector<int> walked;
    engine::Ref<engine::Transform> at = route.wayPoints[0];
    for (int i = 0; i < 6; ++i) {
        // The result is fed back in as the current waypoint. The NPC has to remember its direction
        // between calls, since waypoint 2 leads to 3 on the way out and to 1 on the way back.
        at = npc.PickNextWaypoint(at, route.IndexOf(at));
        // IndexOf counts from 0; the list of expected numbers counts from 1.
        walked.push_back(route.IndexOf(at) + 1);
    }
    EXPECT_EQ(walked, (std::vector<int>{2, 3, 2, 1, 2, 3}));
    // Numbers off the route, and a route too short to turn on, keep the waypoint.
    EXPECT_EQ(npc.PickNextWaypoint(at, -1), at);
    // Three waypoints have the indices 0 to 2, so -1 and 3 lie just outside on either side.
    EXPECT_EQ(npc.PickNextWaypoint(at, 3), at);
    WaypointGroup& single = Route({{5, 0, 5}}, "Single");
    npc.waypointGroup = single;
    EXPECT_EQ(npc.PickNextWaypoint(single.wayPoints[0], 0), single.wayPoints[0]);
}

// Each case ends with the NPC on watch at home. firstWaypoint counts from 1, so 1 names the sole
// waypoint of the second route, while 5 exceeds the two waypoints of the third and leaves the NPC
// on watch where it was made, at (0, 0, 3).
TEST_F(AiTest, PatrolEndsInStandingWatchWhereTheRouteSaysSo) {
    const struct {
        const char* name;
        std::vector<engine::Vector3> points;
        bool patrolOnce;
        int firstWaypoint;
        engine::Vector3 home;  // where it stands watch at the end
    } cases[] = {
        {"patrol once stops at the last", {{0, 0, 10}, {4, 0, 10}, {8, 0, 10}}, true, 1, {8, 0, 10}},
        {"a route of one waypoint", {{6, 0, 6}}, false, 1, {6, 0, 6}},
        {"a first waypoint out of range", {{6, 0, 6}, {8, 0, 6}}, false, 5, {0, 0, 3}},
    };
    BuildLevel({0.0f, 0.0f, -40.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& group = world_.CreateObject("Route");
        for (const auto& point : c.points)
            world_.CreateObject("Waypoint", &group.GetTransform()).GetTransform().SetPosition(point);
        WaypointGroup& route = group.AddComponent<WaypointGroup>();
        world_.Step(kFrame);
        AI& npc = MakeNpc({0.0f, 0.0f, 3.0f}, 0.0f, [&](AI& brain, NPCAttack&) {
            brain.waypointGroup = route;
            brain.patrolOnce = c.patrolOnce;
            brain.firstWaypoint = c.firstWaypoint;
            brain.walkOnPatrol = false;
        });
        Run(12.0f);
        // startPosition is the post the brain has chosen and must match closely. The feet may be
        // up to 2.6 m away, as the NPC stops short of its goal.
        EXPECT_NEAR(glm::distance(npc.startPosition, c.home), 0.0f, 0.01f);
        EXPECT_LT(glm::distance(Feet(npc), c.home), 2.6f);
        // The NPC and its route both go before the next case, and the short run lets the removal
        // take effect, so cases don't meet.
        engine::Destroy(&npc.Object());
        engine::Destroy(&group);
        Run(0.1f);
    }
}

// The ally starts 12 m from the player at the origin, well beyond the 5 m at which it runs. The
// waits of 1.1 s give the brain time to look at the distance again and choose a new speed.
TEST_F(AiTest, AFollowingAllyRunsFarWalksNearAndStandsClose) {
    BuildLevel();
    AI& ally = MakeNpc({0.0f, 0.0f, 12.0f}, 0.0f, 1);
    ally.followPlayer = true;
    Run(1.1f);
    EXPECT_FLOAT_EQ(ally.speedAmt, ally.runSpeed);  // beyond 5 m
    Run(10.0f);
    EXPECT_LT(glm::distance(Feet(ally), engine::Vector3(0.0f)), 2.6f);
    EXPECT_FLOAT_EQ(ally.speedAmt, 0.0f);  // within 2.5 m it stands
    // Between 2.5 and 5 m it walks, once 2 s have passed since it last ran.
    PlacePlayer(Feet(ally) - engine::Vector3(0.0f, 0.0f, 3.8f));
    Run(1.1f);
    EXPECT_FLOAT_EQ(ally.speedAmt, ally.walkSpeed);
}

TEST_F(AiTest, HuntingStartsWithinASecondWithAReachOfTheWholeLevel) {
    BuildLevel();
    AI& npc = MakeNpc({0.0f, 0.0f, 40.0f}, 0.0f);
    // First the NPC is left alone at 40 m, to show that it finds no target by itself and that
    // huntPlayer is what makes the difference.
    Run(1.5f);
    EXPECT_FALSE(npc.target);
    npc.huntPlayer = true;
    Run(1.0f);
    EXPECT_EQ(npc.target, engine::Ref<engine::Transform>(player_object_->GetTransform()));
    EXPECT_FLOAT_EQ(npc.attackRange, 2048.0f);
    const float before = glm::distance(Feet(npc), Feet());
    Run(2.0f);
    // Having a target isn't enough: the NPC must close more than 4 m in 2 s, which is over 2 m/s
    // on average.
    EXPECT_LT(glm::distance(Feet(npc), Feet()), before - 4.0f);
}

TEST_F(AiTest, AnNpcOffTheMeshSaysSoOnceAndStandsStill) {
    BuildLevel();
    // The capture opens before the NPC is made, so an error logged during its start is counted
    // too.
    engine::LogCapture log;
    AI& npc = MakeNpc({0.0f, 30.0f, 300.0f});
    npc.huntPlayer = true;
    Run(3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsPrefix(engine::LogLevel::Error, "<color=red>NPC can't find Navmesh:</color>"));
    // The position is compared exactly: the NPC may neither walk towards the player nor fall,
    // although it hangs 30 m up.
    EXPECT_EQ(Feet(npc), engine::Vector3(0.0f, 30.0f, 300.0f));
}

// Three faults are set up: a route without children, a faction outside 1 to 3, and a mask holding
// layer 10 alone, which is none of the layers a shot can damage.
TEST_F(AiTest, BadDataIsNamedOnceWithTheObject) {
    BuildLevel();
    engine::LogCapture log;
    world_.CreateObject("Empty route").AddComponent<WaypointGroup>();
    MakeNpc({0.0f, 0.0f, 20.0f}, 0.0f, [](AI& brain, NPCAttack&) {
        brain.factionNum = 7;
        brain.searchMask = 1 << 10;
    });
    Run(2.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WaypointGroup on 'Empty route': no waypoints: it has no child objects"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "AI on 'Npc': factionNum 7 is no faction (1, 2 or 3); it takes no NPC as a target"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "NPCAttack on 'Npc': its brain's search mask holds no layer a shot can damage (0, 11, 13 or "
                             "20)"));
    // The total of 3 shows that no warning was repeated during the 2 s and that nothing else was
    // warned about.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

}  // namespace
}  // namespace kestro
