/*
 * Drives a character through PhysicsWorld by body id, with no components involved. The fixture
 * builds a floor and lets a character settle on it; each test then adds obstacles and compares
 * position, ground body and hit flags with values worked out from the geometry. A frame is one
 * MoveCharacter followed by one Step, and a character gets its gravity only as part of the move it
 * is given. Tests that loop over cases share one world, so they destroy the obstacle and put the
 * character back for each round.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_test_helpers.h"

namespace engine {
namespace {

using test::AddBox;
using test::kDt;

// Radius 0.4, height 1.8, skin 0.02: standing on y = 0 puts the centre at 0.92.
constexpr float kStandingY = 0.92f;
// A fixed distance, not an acceleration: the character drops 0.1 a frame at constant speed,
// however long it falls.
constexpr float kFall = 0.1f;  // per-frame gravity the tests apply

class CharacterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        floor = AddBox(world, {0, -0.5f, 0}, {40, 1, 40});
        CharacterDesc desc;
        desc.position = {0, kStandingY + 0.05f, 0};
        character = world.CreateCharacter(desc);
        // The character starts 0.05 above its rest height, which a single 0.1 drop covers; the
        // other frames let it settle.
        Walk({0, 0, 0}, 3);
    }

    // Moves with a horizontal speed plus gravity, stepping the world each frame.
    CharacterMoveResult Walk(const Vector3& velocity, int frames) {
        // The result returned is that of the last frame, so hit flags from earlier frames are
        // lost.
        CharacterMoveResult result;
        for (int i = 0; i < frames; ++i) {
            result = world.MoveCharacter(character, velocity * kDt + Vector3(0, -kFall, 0));
            world.Step(kDt);
        }
        return result;
    }

    Vector3 Where() const { return world.Position(character); }

    PhysicsWorld world;
    BodyId floor;
    BodyId character;
};

TEST_F(CharacterFixture, StandsOnTheFloor) {
    EXPECT_TRUE(world.IsGrounded(character));
    EXPECT_EQ(world.GroundBody(character), floor);
    EXPECT_NEAR(Where().y, kStandingY, 0.01f);

    // From y = 5 a drop of 0.1 ends far above the floor, so this move must clear the ground state
    // left by SetUp.
    world.SetPosition(character, {0, 5, 0});
    const CharacterMoveResult airborne = world.MoveCharacter(character, {0, -kFall, 0});
    EXPECT_FALSE(airborne.grounded);
    EXPECT_FALSE(airborne.ground_body);
}

TEST_F(CharacterFixture, ClimbsStepsUpToTheStepOffsetOnly) {
    struct Case { float height; bool climbs; };
    for (const Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        const BodyId step = AddBox(world, {0, c.height / 2, 4}, {4, c.height, 5});  // front at z = 1.5
        world.SetPosition(character, {0, kStandingY, 0});
        Walk({0, 0, 0}, 2);
        // At about 1/60 s a frame this is 3 m, enough to pass z = 2.5 on a step that reaches back
        // to z = 6.5.
        const CharacterMoveResult result = Walk({0, 0, 2}, 90);
        if (c.climbs) {
            EXPECT_GT(Where().z, 2.5f);
            EXPECT_NEAR(Where().y, c.height + kStandingY, 0.02f);
            EXPECT_EQ(result.ground_body, step);
        } else {
            // A blocked capsule stops a radius and a skin before the face: 1.5 - 0.4 - 0.02 =
            // 1.08.
            EXPECT_NEAR(Where().z, 1.5f - 0.4f - 0.02f, 0.02f);
            EXPECT_NEAR(Where().y, kStandingY, 0.02f);
            EXPECT_TRUE(result.hit_sides);
        }
        world.DestroyBody(step);
    }
}

TEST_F(CharacterFixture, SlidesAlongAWall) {
    AddBox(world, {0, 1.5f, 2.5f}, {20, 3, 1});  // face at z = 2
    // One second at 2 m/s on each axis: z is cut off at 1.58, while x has to get most of its 2 m.
    const CharacterMoveResult result = Walk({2, 0, 2}, 60);
    EXPECT_NEAR(Where().z, 2.0f - 0.4f - 0.02f, 0.02f);
    EXPECT_GT(Where().x, 1.5f);
    EXPECT_TRUE(result.hit_sides);
    EXPECT_TRUE(result.grounded);
}

TEST_F(CharacterFixture, SlopeLimitDecidesWhichRampsCanBeClimbed) {
    struct Case { float degrees; bool climbs; };
    for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        const float radians = glm::radians(c.degrees);
        // Centre offsets of 5 sin and 5 cos, half the 10 m length, put the low end of the ramp's
        // centre line at z = 1, y = -0.1 for either angle, so the edge lies at floor level and is
        // no step.
        BodyDesc ramp = test::BoxDesc({0, 5 * std::sin(radians) - 0.1f, 1 + 5 * std::cos(radians)},
                                      {4, 0.2f, 10});
        ramp.rotation = AngleAxis(-c.degrees, kVectorRight);  // rises towards +Z
        const BodyId id = world.CreateBody(ramp);
        world.SetPosition(character, {0, kStandingY, 0});
        Walk({0, 0, 0}, 2);
        Walk({0, 0, 2}, 120);
        if (c.climbs) {
            EXPECT_GT(Where().y, 2.0f);
        } else {
            // The steep ramp may lift the capsule a little where it touches, but not by more than
            // 0.35.
            EXPECT_LT(Where().y, kStandingY + 0.35f);
        }
        world.DestroyBody(id);
    }
}

TEST_F(CharacterFixture, RidesAMovingPlatform) {
    const BodyId platform = AddBox(world, {0, 0.1f, 10}, {3, 0.2f, 3}, BodyType::Kinematic);
    world.SetPosition(character, {0, 0.2f + kStandingY + 0.02f, 10});
    Walk({0, 0, 0}, 3);
    ASSERT_EQ(world.GroundBody(character), platform);

    Vector3 platform_at = world.Position(platform);
    // The platform moves first and the character gets only its drop, so all sideways motion seen
    // below comes from being carried.
    const auto drive = [&](const Vector3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            platform_at += velocity * kDt;
            world.MoveKinematic(platform, platform_at, kIdentityRotation);
            world.MoveCharacter(character, {0, -kFall, 0});
            world.Step(kDt);
        }
    };
    drive({1, 0, 0}, 60);
    EXPECT_NEAR(Where().x, 1.0f, 0.03f);
    EXPECT_NEAR(Where().z, 10.0f, 0.01f);
    drive({0, 1, 0}, 60);  // an elevator
    EXPECT_NEAR(Where().y, 1.2f + kStandingY, 0.03f);
    EXPECT_EQ(world.GroundBody(character), platform);
    // Half a second down takes the top from 1.2 to 0.7.
    drive({0, -1, 0}, 30);
    EXPECT_NEAR(Where().y, 0.7f + kStandingY, 0.03f);
    EXPECT_TRUE(world.IsGrounded(character));
}

TEST_F(CharacterFixture, TeleportIsNotUndone) {
    world.SetPosition(character, {5, 3, 5});
    world.MoveCharacter(character, {0, -kFall, 0});
    EXPECT_NEAR(Where().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Where().z, 5.0f, 1e-4f);
    EXPECT_NEAR(Where().y, 2.9f, 1e-3f);

    // Teleporting into a wall pushes the character out instead of back.
    AddBox(world, {5, 1, 6}, {4, 2, 1});  // face at z = 5.5
    // The capsule reaches z = 5.7, which is 0.2 inside the wall, and the zero move that follows
    // must resolve that alone.
    world.SetPosition(character, {5, kStandingY, 5.3f});
    world.MoveCharacter(character, {0, 0, 0});
    EXPECT_LT(Where().z, 5.5f - 0.39f);
    EXPECT_NEAR(Where().x, 5.0f, 0.01f);
}

TEST_F(CharacterFixture, PushesNothing) {
    const BodyId crate = AddBox(world, {0, 0.5f, 2}, Vector3(1), BodyType::Dynamic);
    world.Step(kDt);
    // Read after a step, so that settling on the floor does not count as a push.
    const Vector3 crate_at = world.Position(crate);
    Walk({0, 0, 3}, 60);
    EXPECT_LT(glm::length(world.Position(crate) - crate_at), 1e-3f);
    EXPECT_NEAR(Where().z, 1.5f - 0.4f - 0.02f, 0.02f);
}

TEST_F(CharacterFixture, FilteringLetsItWalkThroughWalls) {
    const std::function<void(PhysicsWorld&, BodyId, BodyId)> rules[] = {
        [](PhysicsWorld& w, BodyId wall, BodyId c) {
            w.SetLayer(wall, 3);
            w.SetLayer(c, 4);
            w.IgnoreLayerCollision(3, 4);
        },
        [](PhysicsWorld& w, BodyId wall, BodyId c) { w.IgnoreCollision(c, wall); },
        [](PhysicsWorld& w, BodyId wall, BodyId c) {
            w.SetLayer(wall, 7);
            // This takes a bit mask, whereas SetLayer takes the layer's index.
            w.SetExcludedLayers(c, 1u << 7);
        },
    };
    for (const auto& rule : rules) {
        const BodyId wall = AddBox(world, {0, 1.5f, 2.5f}, {20, 3, 1});
        world.SetPosition(character, {0, kStandingY, 0});
        rule(world, wall, character);
        Walk({0, 0, 3}, 60);
        // Three free metres end near z = 3; a wall that still blocked would hold the character at
        // 1.58.
        EXPECT_GT(Where().z, 2.9f);
        world.DestroyBody(wall);
    }
}

}  // namespace
}  // namespace engine
