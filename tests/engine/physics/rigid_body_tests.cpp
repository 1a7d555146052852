/*
 * Steps small worlds at a fixed rate and checks how bodies fall, collide, filter contacts, answer
 * forces and hang from joints. Tests usually set up bodies, run a known number of steps and
 * compare the pose or speed with a value worked out by hand, with some tolerance for the solver.
 * Collision and joint break events come back from Step itself, so tests that count events loop
 * over Step, while the others use StepFor, which drops them. Several tests first let bodies come
 * to rest, because a later change must then wake them. Bad joints and a bad mass must be refused
 * with an exact log message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "physics_test_helpers.h"

namespace engine {
namespace {

using test::AddBox;
using test::BoxDesc;
using test::kDt;

// The top surface lies at y = 0, so a 1 m box rests on it with its centre at 0.5.
BodyId AddFloor(PhysicsWorld& world) { return AddBox(world, {0, -0.5f, 0}, {20, 1, 20}); }

void StepFor(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kDt);
}

TEST(RigidBody, FallingBoxRaisesOneCollisionEnterWithTheFloor) {
    PhysicsWorld world;
    const BodyId floor = AddFloor(world);
    const BodyId box = AddBox(world, {0, 2.5f, 0}, Vector3(1), BodyType::Dynamic, 7);
    int enters = 0;
    CollisionEvent enter;
    // The drop of 2 m takes about 0.64 s, or 39 steps. The remaining steps of the 180 check that a
    // resting contact raises no further events, neither repeated enters nor exits.
    for (int i = 0; i < 180; ++i) {
        for (const CollisionEvent& e : world.Step(kDt).collisions) {
            ASSERT_EQ(e.type, CollisionEventType::Enter);
            // Copied out because the checks run after many later steps.
            enter = e;
            ++enters;
        }
    }
    ASSERT_EQ(enters, 1);
    EXPECT_EQ(enter.body_a, floor);  // lower slot first
    EXPECT_EQ(enter.body_b, box);
    EXPECT_EQ(enter.user_data_b, 7u);
    EXPECT_NEAR(enter.normal.y, -1.0f, 1e-3f);        // from the box towards the floor
    EXPECT_NEAR(enter.point.y, 0.0f, 0.05f);
    // After 2 m of free fall the box moves down at sqrt(2 * 9.81 * 2) = 6.26 m/s, so the still
    // floor minus the box gives a positive y.
    EXPECT_NEAR(enter.relative_velocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.3f);  // floor minus box
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);   // pose read back after the steps
}

TEST(RigidBody, DestroyingARestingBodyRaisesCollisionExit) {
    PhysicsWorld world;
    const BodyId floor = AddFloor(world);
    const BodyId box = AddBox(world, {0, 0.5f, 0}, Vector3(1), BodyType::Dynamic);
    // Lets the contact form first; the enter event is dropped here, so the later step holds the
    // exit alone.
    StepFor(world, 5);
    world.DestroyBody(floor);
    // The exit is raised by the step after DestroyBody and must still describe the pair although
    // the floor is gone.
    const PhysicsEvents& events = world.Step(kDt);
    ASSERT_EQ(events.collisions.size(), 1u);
    EXPECT_EQ(events.collisions[0].type, CollisionEventType::Exit);
    EXPECT_EQ(events.collisions[0].body_b, box);
    EXPECT_TRUE(events.collisions[0].destroyed);
}

// The setup function runs once both bodies exist and before the first step; lands says whether the
// floor should still stop the box afterwards.
struct FilterCase {
    const char* name;
    std::function<void(PhysicsWorld&, BodyId floor, BodyId box)> setup;
    bool lands;
};

TEST(RigidBody, FilteringDecidesWhetherABoxLandsOnTheFloor) {
    const FilterCase cases[] = {
        {"default", [](PhysicsWorld&, BodyId, BodyId) {}, true},
        {"layers ignored", [](PhysicsWorld& w, BodyId f, BodyId b) {
             w.SetLayer(f, 2);
             w.SetLayer(b, 3);
             // The layers are passed in the opposite order to the bodies, since ignoring a pair
             // has to work both ways round.
             w.IgnoreLayerCollision(3, 2);
         }, false},
        {"other layers ignored", [](PhysicsWorld& w, BodyId f, BodyId b) {
             w.SetLayer(f, 2);
             w.SetLayer(b, 3);
             w.IgnoreLayerCollision(3, 4);
         }, true},
        {"layers ignored then restored", [](PhysicsWorld& w, BodyId f, BodyId) {
             // Layer 31 is the top bit of a 32-bit mask. The box stays on layer 0, and the
             // restoring call swaps the two layers on purpose.
             w.SetLayer(f, 31);
             w.IgnoreLayerCollision(0, 31);
             w.IgnoreLayerCollision(31, 0, false);
         }, true},
        {"pair ignored", [](PhysicsWorld& w, BodyId f, BodyId b) { w.IgnoreCollision(b, f); }, false},
        {"pair ignored then restored", [](PhysicsWorld& w, BodyId f, BodyId b) {
             w.IgnoreCollision(b, f);
             w.IgnoreCollision(f, b, false);
         }, true},
        {"box excludes floor layer", [](PhysicsWorld& w, BodyId f, BodyId b) {
             w.SetLayer(f, 6);
             // SetLayer takes a layer number, while SetExcludedLayers takes a mask with one bit
             // per layer.
             w.SetExcludedLayers(b, 1u << 6);
         }, false},
        {"floor excludes box layer", [](PhysicsWorld& w, BodyId f, BodyId b) {
             w.SetLayer(b, 9);
             // An exclusion on either body is enough to stop the contact; here the floor refuses
             // the box, the reverse of the case before.
             w.SetExcludedLayers(f, 1u << 9);
         }, false},
        {"floor disabled", [](PhysicsWorld& w, BodyId f, BodyId) { w.SetEnabled(f, false); }, false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps ignored layers and pairs from leaking into the next.
        PhysicsWorld world;
        const BodyId floor = AddFloor(world);
        const BodyId box = AddBox(world, {0, 1.0f, 0}, Vector3(1), BodyType::Dynamic);
        c.setup(world, floor, box);
        StepFor(world, 60);
        // A box that lands rests at 0.5, while one that passes through falls for a full second to
        // about -3.9, so 0.4 separates the two clearly.
        EXPECT_EQ(world.Position(box).y > 0.4f, c.lands) << world.Position(box).y;
    }
}

TEST(RigidBody, IgnoringALayerPairReadsTheSameBothWays) {
    PhysicsWorld world;
    world.IgnoreLayerCollision(3, 4);
    EXPECT_FALSE(world.LayersCollide(3, 4));
    EXPECT_FALSE(world.LayersCollide(4, 3));
    EXPECT_TRUE(world.LayersCollide(3, 5));
    world.IgnoreLayerCollision(4, 3, false);
    EXPECT_TRUE(world.LayersCollide(3, 4));
    EXPECT_TRUE(world.LayersCollide(4, 3));
}

TEST(RigidBody, FilterChangesReachABoxAlreadyResting) {
    PhysicsWorld world;
    const BodyId floor = AddFloor(world);
    const BodyId box = AddBox(world, {0, 0.5f, 0}, Vector3(1), BodyType::Dynamic);
    StepFor(world, 200);  // long enough to fall asleep
    // The box may be asleep by now, so this call has to wake it. Otherwise it would hang at 0.5
    // with nothing under it. Half a second of falling takes it about 1.2 m down, well below 0.
    world.IgnoreCollision(floor, box);
    StepFor(world, 30);
    EXPECT_LT(world.Position(box).y, 0.0f);
    EXPECT_TRUE(world.IsCollisionIgnored(box, floor));
}

// The expected speed follows from mass 2 and a 1/60 s step. Force gives 120 / 2 / 60 = 1,
// Acceleration ignores mass and gives 60 / 60 = 1, Impulse ignores time and gives 4 / 2 = 2, and
// VelocityChange ignores both and gives 3.
struct ForceCase {
    ForceMode mode;
    Vector3 value;
    float expected_speed;
};

TEST(RigidBody, ForceModesChangeVelocityByTheirRules) {
    // Mass 2, one step of 1/60 s.
    const ForceCase cases[] = {
        {ForceMode::Force, {120, 0, 0}, 1.0f},
        {ForceMode::Acceleration, {60, 0, 0}, 1.0f},
        {ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {ForceMode::VelocityChange, {3, 0, 0}, 3.0f},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Without gravity, the applied force is the only thing that sets the speed.
        PhysicsWorld world(Vector3(0.0f));
        BodyDesc desc = BoxDesc({0, 0, 0}, Vector3(1), BodyType::Dynamic);
        desc.motion.mass = 2;
        const BodyId body = world.CreateBody(desc);
        world.AddForce(body, c.value, c.mode);
        world.Step(kDt);
        EXPECT_NEAR(world.LinearVelocity(body).x, c.expected_speed, 1e-3f);
        world.Step(kDt);  // forces last one step only
        EXPECT_NEAR(world.LinearVelocity(body).x, c.expected_speed, 1e-3f);
    }
}

TEST(RigidBody, GravityDampingAndFrozenRotation) {
    PhysicsWorld world;
    BodyDesc desc = BoxDesc({0, 10, 0}, Vector3(1), BodyType::Dynamic);
    desc.motion.use_gravity = false;
    desc.motion.linear_damping = 1.0f;
    desc.freeze_rotation = true;
    // With no angular damping, the zero spin checked below can only come from the frozen rotation,
    // not from a spin that died away.
    desc.motion.angular_damping = 0;
    const BodyId body = world.CreateBody(desc);
    world.SetLinearVelocity(body, {0, 0, 2});
    world.AddTorque(body, {0, 50, 0}, ForceMode::Impulse);
    StepFor(world, 60);
    EXPECT_NEAR(world.Position(body).y, 10.0f, 1e-4f);
    // Damping of 1 per second over 60 steps leaves 2 * exp(-1), about 0.74 m/s.
    EXPECT_NEAR(world.LinearVelocity(body).z, 2.0f * std::exp(-1.0f), 0.02f);
    EXPECT_NEAR(glm::length(world.AngularVelocity(body)), 0.0f, 1e-6f);

    desc.motion.use_gravity = true;
    desc.motion.mass = 0.0f;  // refused on its own: the rest still applies
    {
        LogCapture log;
        world.SetMotion(body, desc.motion);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: SetMotion: mass must be positive"));
    }
    // The spin must be unlocked before the torque is added, or it would be held at zero as above.
    // VelocityChange needs no inertia, so about 5 rad/s should remain after one step.
    world.SetFreezeRotation(body, false);
    world.AddTorque(body, {0, 5, 0}, ForceMode::VelocityChange);
    world.Step(kDt);
    // Shows that gravity was switched on by the same SetMotion call whose mass was refused.
    EXPECT_LT(world.LinearVelocity(body).y, 0.0f);
    EXPECT_GT(world.AngularVelocity(body).y, 4.0f);
}

TEST(RigidBody, KinematicBodyReachesItsTargetAndPushesDynamicBodies) {
    PhysicsWorld world(Vector3(0.0f));
    const BodyId pusher = AddBox(world, {0, 0, 0}, Vector3(1), BodyType::Kinematic);
    const BodyId crate = AddBox(world, {1.2f, 0, 0}, Vector3(1), BodyType::Dynamic);
    for (int i = 1; i <= 30; ++i) {
        // A new target is set before each step, 0.05 m further on, which amounts to 3 m/s.
        world.MoveKinematic(pusher, {i * 0.05f, 0, 0}, kIdentityRotation);
        world.Step(kDt);
    }
    EXPECT_NEAR(world.Position(pusher).x, 1.5f, 1e-4f);
    // The pusher's front face ends at 1.5 + 0.5 = 2.0. A crate that was pushed has its centre
    // beyond that, while one that was passed through would still be near 1.2.
    EXPECT_GT(world.Position(crate).x, 2.0f);
}

// An arrow-sized body crosses 1.3 m per step at 80 m/s, far more than the wall is thick.
TEST(RigidBody, FastThinBodyDoesNotTunnelThroughAThinWall) {
    PhysicsWorld world;
    AddBox(world, {0, 0, 5}, {2, 2, 0.05f});
    BodyDesc arrow = BoxDesc({0, 0, 0}, {0.02f, 0.02f, 0.5f}, BodyType::Dynamic);
    arrow.motion.mass = 0.05f;
    arrow.motion.use_gravity = false;
    const BodyId body = world.CreateBody(arrow);
    // Without a swept test the wall would be missed: after three steps the arrow's tip is near z =
    // 4.25, and after the fourth its tail is already near 5.08, past the wall's far side at 5.025.
    world.SetLinearVelocity(body, {0, 0, 80});
    StepFor(world, 30);
    EXPECT_LT(world.Position(body).z, 5.0f);
}

// Two boxes hang in a column: the upper one is fixed to the world and the lower one to the upper,
// so the lower box has no other support.
class JointFixture : public ::testing::Test {
protected:
    void SetUp() override {
        upper = AddBox(world, {0, 5, 0}, Vector3(1), BodyType::Dynamic);
        lower = AddBox(world, {0, 4, 0}, Vector3(1), BodyType::Dynamic);
        // An empty body id as the second side stands for the world itself.
        to_world = world.CreateFixedJoint(upper, {});
        between = world.CreateFixedJoint(lower, upper);
    }
    PhysicsWorld world;
    BodyId upper, lower;
    JointId to_world, between;
};

TEST_F(JointFixture, JointsHoldUntilOneSideIsDestroyed) {
    StepFor(world, 240);  // long enough for both to fall asleep
    EXPECT_NEAR(world.Position(lower).y, 4.0f, 0.05f);
    // Removing the body must also remove both joints that touch it and wake the lower box, which
    // then drops about 1.2 m from its place at 4.
    world.DestroyBody(upper);
    EXPECT_FALSE(world.IsValid(to_world));
    EXPECT_FALSE(world.IsValid(between));
    StepFor(world, 30);
    EXPECT_LT(world.Position(lower).y, 3.0f);
}

TEST_F(JointFixture, JointsSurviveDisablingAndDestroyJointFreesTheBody) {
    // Disabling and enabling with no step between must leave both joints working once the body is
    // back.
    world.SetEnabled(upper, false);
    world.SetEnabled(upper, true);
    StepFor(world, 30);
    EXPECT_NEAR(world.Position(lower).y, 4.0f, 0.05f);
    world.DestroyJoint(between);
    StepFor(world, 30);
    EXPECT_LT(world.Position(lower).y, 3.0f);
    // The joint to the world was left alone, so only the lower box falls.
    EXPECT_NEAR(world.Position(upper).y, 5.0f, 0.05f);
}

TEST(Joints, BreakForceBelowTheLoadBreaksWithAnEvent) {
    struct Case { float break_force; bool breaks; };
    // The load is the body's weight of 98 N, which lies between the two limits.
    for (const Case c : {Case{50.0f, true}, Case{1000.0f, false}}) {
        SCOPED_TRACE(c.break_force);
        PhysicsWorld world;
        BodyDesc desc = BoxDesc({0, 5, 0}, Vector3(1), BodyType::Dynamic);
        desc.motion.mass = 10;  // weighs 98 N
        const BodyId body = world.CreateBody(desc);
        const JointId joint = world.CreateFixedJoint(body, {}, c.break_force);
        int breaks = 0;
        for (int i = 0; i < 30; ++i) {
            for (const JointBreakEvent& e : world.Step(kDt).joint_breaks) {
                // The event still names the joint, although its id is no longer valid once it has
                // broken.
                EXPECT_EQ(e.joint, joint);
                EXPECT_EQ(e.body_a, body);
                ++breaks;
            }
        }
        EXPECT_EQ(breaks, c.breaks ? 1 : 0);
        EXPECT_EQ(world.IsValid(joint), !c.breaks);
        EXPECT_EQ(world.Position(body).y < 4.9f, c.breaks);
    }
}

TEST(Joints, BadJointsAreRefused) {
    PhysicsWorld world;
    const BodyId wall = AddBox(world, {0, 0, 0}, Vector3(1));
    const BodyId crate = AddBox(world, {0, 2, 0}, Vector3(1), BodyType::Dynamic);
    LogCapture log;
    EXPECT_FALSE(world.CreateFixedJoint(crate, crate));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateFixedJoint: a body cannot be jointed to itself"));
    // The world cannot move and neither can a static wall, so a joint between them would have
    // nothing to hold.
    EXPECT_FALSE(world.CreateFixedJoint(wall, {}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateFixedJoint: a joint needs at least one dynamic body"));
    EXPECT_FALSE(world.CreateFixedJoint(crate, wall, 0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateFixedJoint: break force must be positive"));
}


// A three-link chain hanging from the world by hinges about Z, each limited
// to +-30 degrees: released flat it swings down but never past the limits
// (by more than the ten degrees or so that momentum down the chain gives).
TEST(Joints, HingedChainFallsWithinItsLimits) {
    PhysicsWorld world;
    std::vector<BodyId> links;
    JointDesc hinge;
    hinge.type = JointType::Hinge;
    hinge.axis = {0, 0, 1};
    hinge.lower_limit = -30.0f;
    hinge.upper_limit = 30.0f;
    for (int i = 0; i < 3; ++i) {
        // Each link covers 0.9 m of its 1 m share, for example x = 0.05 to 0.95 for the first, so
        // neighbours start 0.1 m apart with the hinge in the middle of the gap.
        links.push_back(AddBox(world, {0.5f + i, 5, 0}, {0.9f, 0.2f, 0.2f}, BodyType::Dynamic));
        hinge.a = links.back();
        // The first link hangs from the world and each later one from the link before it, so the
        // limits apply between neighbours and not against the vertical.
        hinge.b = i == 0 ? BodyId{} : links[i - 1];
        hinge.anchor = {float(i), 5, 0};
        ASSERT_TRUE(world.CreateJoint(hinge));
    }
    float lowest = 5.0f;
    float widest[3] = {0, 0, 0};
    for (int step = 0; step < 180; ++step) {
        world.Step(kDt);
        for (int i = 0; i < 3; ++i) {
            const Quaternion parent = i == 0 ? kIdentityRotation : world.Rotation(links[i - 1]);
            // Taking the parent's rotation out leaves the bend at this hinge alone. The angle can
            // come out above 180, so 350 degrees is counted as 10 on the next line.
            const float angle = glm::degrees(glm::angle(glm::inverse(parent) * world.Rotation(links[i])));
            widest[i] = std::max(widest[i], std::min(angle, 360.0f - angle));  // q and -q are one rotation
        }
        lowest = std::min(lowest, world.Position(links[2]).y);
    }
    for (int i = 0; i < 3; ++i) EXPECT_LT(widest[i], 40.0f) << "link " << i;  // free, they would hang at 90
    // With all hinges bent by 30 degrees the last link's centre would be about 1.87 m down, at
    // 3.13, so 4.0 is well within what the limits allow.
    EXPECT_LT(lowest, 4.0f);  // it did fall
}

TEST(Joints, ConeTwistHoldsTheSwingWithinItsCone) {
    PhysicsWorld world;
    const BodyId arm = AddBox(world, {0.5f, 5, 0}, {1, 0.2f, 0.2f}, BodyType::Dynamic);
    JointDesc cone;
    cone.type = JointType::ConeTwist;
    cone.a = arm;
    cone.anchor = {0, 5, 0};
    cone.axis = {1, 0, 0};
    cone.swing_limit = 20.0f;
    ASSERT_TRUE(world.CreateJoint(cone));
    StepFor(world, 120);
    // The arm's centre is 0.5 m from the anchor, so a swing of 20 degrees lowers it by 0.17 m. The
    // upper bound grants 4 degrees of slack, about 0.20 m, and the lower bound proves that the arm
    // did swing.
    const float drop = 5.0f - world.Position(arm).y;
    EXPECT_GT(drop, 0.05f);
    EXPECT_LT(drop, 0.5f * std::sin(glm::radians(24.0f)));
}

TEST(Joints, MissingBodiesAndBadLimitsAreRefused) {
    PhysicsWorld world;
    const BodyId crate = AddBox(world, {0, 2, 0}, Vector3(1), BodyType::Dynamic);
    LogCapture log;
    JointDesc desc;
    desc.type = JointType::Hinge;
    // Only the second side may be left empty to mean the world; an empty first side counts as an
    // unknown body.
    EXPECT_FALSE(world.CreateJoint(desc));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateHingeJoint: unknown body"));
    desc.a = crate;
    desc.lower_limit = 40.0f;
    desc.upper_limit = 10.0f;
    EXPECT_FALSE(world.CreateJoint(desc));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateHingeJoint: hinge limits must satisfy -180 <= lower <= upper <= 180"));
    // The same description is reused with another type, and the message names that joint type
    // although both go through CreateJoint.
    desc.type = JointType::ConeTwist;
    desc.axis = Vector3(0.0f);
    EXPECT_FALSE(world.CreateJoint(desc));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateConeTwistJoint: anchor must be finite and axis non-zero"));
}

}  // namespace
}  // namespace engine
