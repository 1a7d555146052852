/*
 * Checks when a trigger volume reports another body as entering, staying or leaving. The fixture
 * holds one trigger with a static box inside it and no gravity, so nothing moves unless a test
 * moves it. Its Next helper advances the world by one step and counts matching events, so each
 * call consumes a step and the order of the calls is part of the test. The last two tests use
 * worlds of their own, where a falling box and a walking character pass through a trigger.
 */
#include <gtest/gtest.h>

#include "physics_test_helpers.h"

namespace engine {
namespace {

using test::AddBox;
using test::AddTrigger;
using test::BoxDesc;
using test::CountTrigger;
using test::kDt;
using Type = TriggerEventType;

// A 2 m static trigger at the origin and a small static box inside it.
class TriggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The trigger reaches 1 m from the origin and the box 0.25 m from its own centre, so x =
        // 0.5 is inside and x = 5 is well clear.
        trigger = AddTrigger(world, {0, 0, 0}, Vector3(2));
        box = AddBox(world, {0, 0, 0}, Vector3(0.5f), BodyType::Static, 42);
    }

    // How many events of `type` the next step raises for the pair.
    int Next(Type type) { return CountTrigger(world.Step(kDt), type, trigger, box); }

    PhysicsWorld world{Vector3(0.0f)};
    BodyId trigger;
    BodyId box;
};

TEST_F(TriggerFixture, StaticBodyAlreadyInsideEntersOnFirstStepThenStays) {
    const PhysicsEvents& first = world.Step(kDt);
    ASSERT_EQ(first.triggers.size(), 1u);
    EXPECT_EQ(first.triggers[0].type, Type::Enter);
    EXPECT_EQ(first.triggers[0].other_user_data, 42u);
    EXPECT_EQ(Next(Type::Stay), 1);
    EXPECT_EQ(Next(Type::Stay), 1);

    world.SetPosition(box, {5, 0, 0});
    EXPECT_EQ(Next(Type::Exit), 1);
    EXPECT_TRUE(world.Step(kDt).triggers.empty());
}

TEST_F(TriggerFixture, TeleportIntoTriggerEnters) {
    // Moved before the first step, so the starting overlap is never reported.
    world.SetPosition(box, {5, 0, 0});
    EXPECT_TRUE(world.Step(kDt).triggers.empty());
    world.SetPosition(box, {0.5f, 0, 0});
    EXPECT_EQ(Next(Type::Enter), 1);
}

TEST_F(TriggerFixture, EnablingEitherSideWithSomethingInsideEnters) {
    // The second round starts with the pair already inside from the first, so it also shows that
    // disabling the box raises no exit.
    for (BodyId* side : {&trigger, &box}) {
        world.SetEnabled(*side, false);
        EXPECT_TRUE(world.Step(kDt).triggers.empty());
        world.SetEnabled(*side, true);
        EXPECT_EQ(Next(Type::Enter), 1);
    }
}

TEST_F(TriggerFixture, DisablingRaisesNoExitAndReEnablingEntersAfresh) {
    world.Step(kDt);
    world.SetEnabled(box, false);
    EXPECT_TRUE(world.Step(kDt).triggers.empty());
    world.SetEnabled(box, true);
    EXPECT_EQ(Next(Type::Enter), 1);
}

TEST_F(TriggerFixture, DestroyingOneSideGivesTheOtherAnExitOnTheNextStep) {
    world.Step(kDt);
    // The event has to carry the id and user data of a body that no longer exists when the step
    // runs.
    const BodyId old_box = box;
    world.DestroyBody(box);
    const PhysicsEvents& events = world.Step(kDt);
    ASSERT_EQ(events.triggers.size(), 1u);
    EXPECT_EQ(events.triggers[0].type, Type::Exit);
    EXPECT_EQ(events.triggers[0].other, old_box);
    EXPECT_EQ(events.triggers[0].other_user_data, 42u);
    EXPECT_TRUE(events.triggers[0].destroyed);
    EXPECT_TRUE(world.Step(kDt).triggers.empty());

    // The same from the trigger's side.
    box = AddBox(world, {0, 0, 0}, Vector3(0.5f));
    EXPECT_EQ(Next(Type::Enter), 1);
    world.DestroyBody(trigger);
    // Next still compares against the old trigger id, which the exit event must keep.
    EXPECT_EQ(Next(Type::Exit), 1);
}

TEST_F(TriggerFixture, FilteringDecidesWhatATriggerSees) {
    world.Step(kDt);
    // Filtering a pair out counts as leaving and raises an exit, unlike disabling one of its
    // bodies.
    world.IgnoreCollision(trigger, box);
    EXPECT_EQ(Next(Type::Exit), 1);
    world.IgnoreCollision(trigger, box, false);
    EXPECT_EQ(Next(Type::Enter), 1);

    // The trigger stays on layer 0, so ignoring 0 with 5 cuts off just this pair.
    world.SetLayer(box, 5);
    world.IgnoreLayerCollision(0, 5);
    EXPECT_EQ(Next(Type::Exit), 1);
    world.IgnoreLayerCollision(0, 5, false);
    EXPECT_EQ(Next(Type::Enter), 1);

    // Another trigger inside raises nothing.
    world.SetTrigger(box, true);
    // The box was inside as an ordinary body a step ago, yet turning it into a trigger raises
    // nothing, not even an exit.
    EXPECT_TRUE(world.Step(kDt).triggers.empty());
}

TEST(TriggerEvents, FallingBodyEntersAndLeaves) {
    PhysicsWorld world;
    const BodyId trigger = AddTrigger(world, {0, 0, 0}, Vector3(2, 1, 2));
    const BodyId ball = AddBox(world, {0, 2, 0}, Vector3(0.2f), BodyType::Dynamic);
    int enters = 0, exits = 0, stays = 0;
    // The box touches the trigger's top after falling 1.4 m, about 0.53 s, and clears its bottom
    // after 2.6 m, about 0.73 s. That leaves around a dozen steps inside for the stay events.
    for (int i = 0; i < 120; ++i) {
        const PhysicsEvents& events = world.Step(kDt);
        enters += CountTrigger(events, Type::Enter, trigger, ball);
        stays += CountTrigger(events, Type::Stay, trigger, ball);
        exits += CountTrigger(events, Type::Exit, trigger, ball);
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(stays, 0);
    EXPECT_LT(world.Position(ball).y, -1.0f);  // triggers do not stop bodies
}

TEST(TriggerEvents, CharacterEntersAndExits) {
    PhysicsWorld world;
    AddBox(world, {0, -0.5f, 0}, {40, 1, 40});
    const BodyId trigger = AddTrigger(world, {0, 1, 3}, Vector3(2));
    CharacterDesc desc;
    desc.position = {0, 0.95f, 0};
    const BodyId character = world.CreateCharacter(desc);
    int enters = 0, exits = 0;
    for (int i = 0; i < 180; ++i) {
        // The character moves only by this call, so it comes before every step. The small downward
        // part presses it to the floor, and 4 m/s for 3 s carries it about 12 m, through the
        // trigger between z = 2 and 4.
        world.MoveCharacter(character, Vector3(0, -0.1f, 4.0f * kDt));
        const PhysicsEvents& events = world.Step(kDt);
        enters += CountTrigger(events, Type::Enter, trigger, character);
        exits += CountTrigger(events, Type::Exit, trigger, character);
    }
    EXPECT_GT(world.Position(character).z, 8.0f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace engine
