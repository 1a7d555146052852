/*
 * Checks that the physics world meets bad input with a logged reason and a refused call. One test
 * spoils a valid box description in a different way for each case; the other uses ids that are
 * outdated or belong to the wrong kind of body. Each test keeps a single world throughout, so
 * later checks can show that refused calls left nothing behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "physics_test_helpers.h"

namespace engine {
namespace {

using test::BoxDesc;

// Pairs an expected message with a function that breaks a valid description. Each case starts from
// a fresh box, so faults do not add up.
struct BadBody {
    const char* error;
    std::function<void(BodyDesc&)> spoil;
};

TEST(BodyValidation, BadDescriptionsAreRefusedWithTheReason) {
    // Several cases sit right at a limit: 32 is the first layer past 31, and three vertices allow
    // indices 0 to 2, so 3 is the first one outside.
    const BadBody cases[] = {
        {"layer 32 is out of range 0..31", [](BodyDesc& d) { d.layer = 32; }},
        {"box size must be positive on every axis", [](BodyDesc& d) { d.shape.size.y = 0; }},
        {"sphere radius must be positive", [](BodyDesc& d) { d.shape = ColliderShape::Sphere(-1); }},
        {"capsule height must be positive", [](BodyDesc& d) { d.shape = ColliderShape::Capsule(0.5f, 0); }},
        {"mesh has no vertices", [](BodyDesc& d) { d.shape = ColliderShape::Mesh({}, {0, 1, 2}); }},
        {"mesh index count 2 is not a positive multiple of 3",
         [](BodyDesc& d) { d.shape = ColliderShape::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}); }},
        {"mesh index 3 is out of range (3 vertices)",
         [](BodyDesc& d) { d.shape = ColliderShape::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); }},
        {"mesh shapes need a static or kinematic body", [](BodyDesc& d) {
             // The triangle itself is valid; it is the dynamic type that gets it refused.
             d.shape = ColliderShape::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
             d.type = BodyType::Dynamic;
         }},
        {"mass must be positive", [](BodyDesc& d) { d.type = BodyType::Dynamic; d.motion.mass = 0; }},
        {"position is not finite", [](BodyDesc& d) { d.position.x = std::nanf(""); }},
        {"rotation is not a valid quaternion", [](BodyDesc& d) { d.rotation = Quaternion(0, 0, 0, 0); }},
    };
    PhysicsWorld world;
    for (const BadBody& c : cases) {
        SCOPED_TRACE(c.error);
        BodyDesc desc = BoxDesc({0, 0, 0}, Vector3(1));
        c.spoil(desc);
        LogCapture log;
        EXPECT_FALSE(world.CreateBody(desc));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Physics: CreateBody: ") + c.error));
    }
    PhysicsHit hit;
    // The ray starts at y = 5 and runs 10 units down through the origin, where the boxes were
    // placed, so one created in spite of its error would be hit.
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << "nothing was created";
}

TEST(BodyValidation, StaleAndWrongKindIdsAreRefused) {
    PhysicsWorld world;
    const BodyId wall = test::AddBox(world, {0, 0, 0}, Vector3(1));
    world.DestroyBody(wall);
    // The new body takes over the freed slot, so both ids have the same index and just the
    // generation tells them apart.
    const BodyId reused = test::AddBox(world, {0, 0, 0}, Vector3(1), BodyType::Static, 9);
    EXPECT_EQ(reused.index, wall.index);  // the slot comes back with a new generation
    // One capture serves the rest of the test; each message names the call it came from, so the
    // checks do not get mixed up.
    LogCapture log;
    EXPECT_FALSE(world.IsValid(wall));
    world.SetPosition(wall, {3, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: SetPosition: unknown body"));
    // The outdated id pointed at this body's slot, so a position still at 0 shows that the refused
    // move did not reach its new occupant.
    EXPECT_NEAR(world.Position(reused).x, 0.0f, 1e-6f);
    // The body is static, so calls meant for dynamic, kinematic and character bodies are each
    // refused with their own reason.
    world.AddForce(reused, {1, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: AddForce: body is not dynamic"));
    world.MoveKinematic(reused, {1, 0, 0}, kIdentityRotation);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: MoveKinematic: body is not a kinematic body"));
    world.MoveCharacter(reused, {1, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: MoveCharacter: body is not a character"));
    world.IgnoreLayerCollision(0, 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: IgnoreLayerCollision: layer 40 is out of range 0..31"));
    world.Step(0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: Step: dt must be positive and finite"));

    CharacterDesc squat;
    // A radius of 1 needs a height of at least 2, so a height of 1 is too low.
    squat.radius = 1.0f;
    squat.height = 1.0f;
    EXPECT_FALSE(world.CreateCharacter(squat));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics: CreateCharacter: height must be at least twice the radius"));
}

}  // namespace
}  // namespace engine
