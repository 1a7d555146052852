// Rigidbody fields and forces, fixed joints and the character controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "component_scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/limited_joints.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using test::ComponentScene;

// Deriving from ComponentScene lets test bodies call Body, Steps and world directly; gtest builds
// a new fixture, and so a new world, for each test.
class BodyScene : public ::testing::Test, public ComponentScene {};

TEST_F(BodyScene, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // m/s along +X after one step, for 10 units on a 2 kg body
    };
    // With a 0.02 s step, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, as
    // mass drops out. Impulse gives 10 / 2 = 5 with no time factor, and VelocityChange is the
    // plain 10.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = Body("body", {0, 0, 0}, Vector3(1));
        body.settings.use_gravity = false;
        body.settings.mass = 2.0f;
        Steps(1);
        body.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-3f);
        world.Destroy(&body.Object());
        // Destruction waits for the end of a frame, so this step clears the body away before the
        // next case puts one in the same place.
        Steps(1);
    }
}

TEST_F(BodyScene, VelocitySetBeforeTheBodyExistsIsApplied) {
    SceneObject& object = Object("thrown", {0, 0, 0});
    auto& body = object.AddComponent<Rigidbody>();
    body.settings.use_gravity = false;
    // No step has run and the object has no collider yet, so the velocity has to be kept until
    // there is a body to give it to. Then 50 steps of 0.02 s at 3 m/s make 3 m.
    body.SetVelocity({0, 0, 3});
    object.AddComponent<SphereCollider>();
    Steps(50);
    EXPECT_NEAR(object.GetTransform().Position().z, 3.0f, 0.05f);
}

TEST_F(BodyScene, KinematicAndGravityFlagsAreReadEachStep) {
    Rigidbody& body = Body("crate", {0, 10, 0}, Vector3(1), true);
    Steps(10);
    EXPECT_EQ(body.GetTransform().Position().y, 10.0f) << "kinematic holds";
    body.is_kinematic = false;
    body.settings.use_gravity = false;
    Steps(10);
    EXPECT_NEAR(body.GetTransform().Position().y, 10.0f, 1e-4f) << "dynamic without gravity floats";
    // Ten steps of free fall are 0.2 s and about 0.2 m, enough to get below 9.9.
    body.settings.use_gravity = true;
    Steps(10);
    EXPECT_LT(body.GetTransform().Position().y, 9.9f);
}

TEST_F(BodyScene, DragSlowsAndFrozenRotationHolds) {
    Rigidbody& body = Body("crate", {0, 0, 0}, Vector3(1));
    body.settings.use_gravity = false;
    body.settings.linear_damping = 3.0f;
    body.constraints = kFreezeRotation;
    body.SetVelocity({1, 0, 0});
    // Without the frozen rotation this impulse would set the crate spinning and fail the angle
    // check.
    body.AddTorque({0, 10, 0}, ForceMode::Impulse);
    Steps(50);  // one second
    // Damping is a rate per second: after one second at 3.0 the speed is e^-3, about 0.05 of the
    // start.
    EXPECT_NEAR(body.Velocity().x, std::exp(-3.0f), 0.01f);
    EXPECT_LT(Angle(body.GetTransform().Rotation(), kIdentityRotation), 0.01f);
}

TEST_F(BodyScene, AngularDragSetAfterTheBodyExistsTakesEffect) {
    Rigidbody& body = Body("wheel", {0, 0, 0}, Vector3(1));
    body.settings.use_gravity = false;
    body.settings.angular_damping = 0.0f;
    Steps(1);
    body.SetAngularVelocity({0, 4, 0});
    // Changed after a step with zero damping. A value read only when the body is made would leave
    // the spin at 4; the new one brings it to 4 * e^-2, about 0.54.
    body.settings.angular_damping = 2.0f;
    Steps(50);  // one second
    EXPECT_NEAR(body.AngularVelocity().y, 4.0f * std::exp(-2.0f), 0.05f);
}

TEST_F(BodyScene, TeleportingADynamicBodyThroughItsTransformSticks) {
    Rigidbody& body = Body("crate", {0, 0, 0}, Vector3(1));
    body.settings.use_gravity = false;
    Steps(1);
    // The step must take this as a new pose for the body and not write the old one back over it.
    // With no gravity and no velocity the result can be compared exactly.
    body.GetTransform().SetPosition({5, 6, 7});
    Steps(1);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(5, 6, 7));
}

TEST_F(BodyScene, FixedJointHoldsUntilTheConnectedObjectIsDestroyed) {
    Rigidbody& anchor = Body("anchor", {0, 5, 0}, Vector3(0.5f), true);
    Rigidbody& lamp = Body("lamp", {0, 4, 0}, Vector3(0.5f));
    auto& joint = lamp.Object().AddComponent<FixedJoint>();
    // Set before the first step, so the joint is made with its other side known.
    joint.connected_body = &anchor;
    // Unheld, the lamp would fall about 1.8 m in these 0.6 s, far outside the tolerance.
    Steps(30);
    EXPECT_NEAR(lamp.GetTransform().Position().y, 4.0f, 0.05f);
    EXPECT_TRUE(joint.IsJoined());

    world.Destroy(&anchor.Object());
    Steps(40);
    EXPECT_LT(lamp.GetTransform().Position().y, 2.0f);
    // Asked of the lamp, because the joint reference above dangles once the component is gone.
    EXPECT_EQ(lamp.GetComponent<FixedJoint>(), nullptr) << "the joint goes with its other side";
}

TEST_F(BodyScene, FixedJointBreaksAboveItsBreakForce) {
    Rigidbody& lamp = Body("lamp", {0, 4, 0}, Vector3(0.5f));
    lamp.settings.mass = 10.0f;
    // The lamp's own weight is nearly twice the limit, so the joint gives way without any push.
    lamp.Object().AddComponent<FixedJoint>().break_force = 50.0f;  // weight is 98 N
    Steps(10);
    EXPECT_EQ(lamp.GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(lamp.GetTransform().Position().y, 4.0f);
}

// An arm hinged at its left end to a fixed anchor, limited to 20 degrees
// down: it drops to the limit and stays there.
TEST_F(BodyScene, HingeJointHoldsAnArmAtItsLimit) {
    Rigidbody& anchor = Body("anchor", {0, 5, 0}, Vector3(0.2f), true);
    Rigidbody& arm = Body("arm", {0.6f, 5, 0}, {1, 0.1f, 0.1f});
    auto& hinge = arm.Object().AddComponent<HingeJoint>();
    hinge.connected_body = &anchor;
    // In the arm's own space: its left end, half of the 1 m length from the centre, which is x =
    // 0.1 in the world.
    hinge.settings.anchor = {-0.5f, 0, 0};
    hinge.settings.axis = {0, 0, 1};
    hinge.settings.lower_limit = -20.0f;
    hinge.settings.upper_limit = 20.0f;
    Steps(100);
    EXPECT_TRUE(hinge.IsJoined());
    const float drop = 5.0f - arm.GetTransform().Position().y;
    // The centre swings on a 0.5 m radius, so at 20 degrees it sits 0.5 * sin 20 = 0.17 m lower.
    EXPECT_NEAR(drop, 0.5f * std::sin(glm::radians(20.0f)), 0.05f);
}

TEST_F(BodyScene, JointsWithoutABodyOrWithBadLimitsSayWhichObject) {
    LogCapture log;
    Box("bare", {0, 5, 0}, Vector3(1)).Object().AddComponent<ConeTwistJoint>();
    auto& hinge = Body("limb", {3, 5, 0}, Vector3(1)).Object().AddComponent<HingeJoint>();
    // The lower limit lies above the upper one, which is what gets this joint refused.
    hinge.settings.lower_limit = 30.0f;
    hinge.settings.upper_limit = -30.0f;
    Steps(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: ConeTwistJoint on 'bare': the object has no Rigidbody to join"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Physics: HingeJoint on 'limb': the joint was refused; it waits for the next enable"));
    EXPECT_FALSE(hinge.IsJoined());
}

// A 20 m floor, a 0.25 m step along +Z at z = 2 and a 2 m wall at x = 2.
class CharacterScene : public ::testing::Test, public ComponentScene {
protected:
    void SetUp() override {
        Box("floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("step", {0, 0.125f, 4}, {4, 0.25f, 4});
        Box("wall", {2.5f, 1, 0}, {1, 2, 20});
        SceneObject& object = Object("player", {0, 1.0f, 0});
        player = &object.AddComponent<CharacterController>();
        player->height = 1.8f;
        player->radius = 0.4f;
        player->center = {0, 0, 0};
        // The capsule is 1.8 m high around y = 1.0, so its feet start 0.1 above the floor and need
        // this to land.
        Settle();
    }

    // Walks `velocity` for `seconds` with gravity, one Move per frame.
    void Walk(const Vector3& velocity, float seconds) {
        // A walk of exactly kStep runs one frame, which the platform test relies on. Over longer
        // times float rounding may add a frame, so expected distances need some tolerance.
        for (float t = 0; t < seconds; t += kStep) {
            // Move takes a displacement, hence the factor kStep; the downward part is 0.1 m a
            // frame.
            player->Move((velocity + Vector3(0, -5.0f, 0)) * kStep);
            Steps(1);
        }
    }
    void Settle() { Walk(Vector3(0.0f), 0.5f); }
    // 0.9 is half the height set in SetUp, so this holds only while the height stays 1.8 and the
    // centre zero.
    Vector3 Feet() const { return player->GetTransform().Position() - Vector3(0, 0.9f, 0); }

    CharacterController* player = nullptr;
};

TEST_F(CharacterScene, StandsOnTheFloorAndClimbsALowStep) {
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    // Three metres of walking end near z = 3, a metre onto the step.
    Walk({0, 0, 2}, 1.5f);
    EXPECT_GT(Feet().z, 2.5f);
    EXPECT_NEAR(Feet().y, 0.25f, 0.05f);
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(CharacterScene, SlidesAlongAWallItWalksInto) {
    Walk({2, 0, -2}, 1.5f);
    const Vector3 feet = Feet();
    EXPECT_LT(feet.x, 2.0f - 0.39f) << "held off the wall";
    EXPECT_GT(feet.x, 1.5f);
    EXPECT_LT(feet.z, -2.5f) << "kept moving along it";
    EXPECT_TRUE(player->LastCollisionFlags() & kCollisionSides);
    // The reported velocity keeps the part along the wall, although the part into it was blocked.
    EXPECT_NEAR(player->Velocity().z, -2.0f, 0.2f);
}

TEST_F(CharacterScene, RidesAKinematicPlatformMovedThroughItsTransform) {
    Rigidbody& platform = Body("platform", {-5, 0.25f, -5}, {3, 0.5f, 3}, true);
    player->GetTransform().SetPosition({-5, 1.5f, -5});
    Settle();
    ASSERT_NEAR(Feet().y, 0.5f, 0.05f);
    for (int i = 0; i < 50; ++i) {
        // One move of 0.02 m and one frame each time, so 50 rounds carry the player from x = -5 to
        // -4.
        platform.GetTransform().Translate({0.02f, 0, 0});
        Walk(Vector3(0.0f), kStep);
    }
    EXPECT_NEAR(Feet().x, -4.0f, 0.1f) << "carried one metre";
    EXPECT_NEAR(Feet().y, 0.5f, 0.05f);
}

TEST_F(CharacterScene, TeleportThroughTheTransformIsKept) {
    player->GetTransform().SetPosition({-6, 3, 6});
    // No Move is called here, so the player has no gravity either and must hang at exactly y = 3.
    Steps(3);
    EXPECT_EQ(player->GetTransform().Position(), Vector3(-6, 3, 6)) << "steps do not pull it back";
    Walk(Vector3(0.0f), 1.0f);
    EXPECT_NEAR(Feet().x, -6.0f, 1e-3f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

TEST_F(CharacterScene, HeightChangedAtRunTimeRebuildsTheCapsule) {
    player->height = 1.0f;
    Settle();
    // Reads the transform, since Feet assumes the old height; a 1 m capsule rests with its centre
    // at 0.5.
    EXPECT_NEAR(player->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(CharacterScene, ReportsTheCrateItRunsIntoAndPushesIt) {
    Rigidbody& crate = Body("crate", {0, 0.5f, 2}, Vector3(1));
    Steps(10);
    auto& pusher = player->Object().AddComponent<test::HitPusher>();
    EXPECT_EQ(player->GroundCollider()->Object().Name(), "floor");
    EXPECT_NEAR(player->GroundNormal().y, 1.0f, 1e-3f);
    // Read after the ten steps: the crate reaches back to z = 2.5 and overlaps the step that
    // begins at z = 2, so it may shift while settling.
    const float start = crate.GetTransform().Position().z;
    Walk({0, 0, 2}, 1.5f);
    EXPECT_NE(std::find(pusher.hits.begin(), pusher.hits.end(), "crate"), pusher.hits.end());
    // The downward part of each move presses on the floor, so the ground is reported as a hit too.
    EXPECT_NE(std::find(pusher.hits.begin(), pusher.hits.end(), "floor"), pusher.hits.end());
    EXPECT_GT(crate.GetTransform().Position().z, start + 0.5f) << "pushed ahead";
    EXPECT_LT(Feet().z, crate.GetTransform().Position().z) << "and not walked through";
}

TEST_F(CharacterScene, TeleportAndVerticalVelocityAreExplicit) {
    // Gives the player a velocity, so that the zero after Teleport means something.
    Walk({1, 0, 0}, 0.2f);
    player->Teleport({-6, 3, 6});
    EXPECT_EQ(player->Velocity(), Vector3(0.0f));
    // The capsule is there at once: a ray from above meets it before any step.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-6, 10, 6}, {0, -1, 0}, 20, hit));
    // The controller is itself the collider that queries return.
    EXPECT_EQ(hit.collider.Get(), player);
    player->SetVerticalVelocity(4.0f);
    EXPECT_EQ(player->Velocity().y, 4.0f);
    Walk(Vector3(0.0f), 1.0f);
    EXPECT_NEAR(Feet().x, -6.0f, 1e-3f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    ASSERT_TRUE(player->IsGrounded());
    EXPECT_EQ(player->GroundCollider()->Object().Name(), "floor");
}

}  // namespace
}  // namespace engine
