/*
 * Checks that the game's action table is complete and consistent, and that raw mouse input fed to
 * an InputService built from it arrives on the look and scroll axes after one world step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "player/input_actions.h"

namespace kestro {
namespace {

TEST(GameInputActionsTest, EveryActionHasADefaultDeviceBindingAndEveryBindingAnAction) {
    const engine::ActionTable& table = InputActionTable();
    // Sets fold several bindings of one action into a single name, so the comparison fails only
    // for an action without a binding or a binding without an action.
    std::set<std::string> bound;
    for (const auto& binding : table.keys) bound.emplace(binding.action);
    for (const auto& binding : table.mouse_buttons) bound.emplace(binding.action);
    for (const auto& binding : table.mouse_axes) bound.emplace(binding.action);
    for (const auto& binding : table.gamepad_buttons) bound.emplace(binding.action);
    for (const auto& binding : table.gamepad_axes) bound.emplace(binding.action);
    std::set<std::string> all;
    for (const auto& action : table.actions) all.emplace(action.name);
    EXPECT_EQ(bound, all);
    EXPECT_EQ(all.size(), 72u);  // the game's 71 actions and the scroll wheel

    // The service refuses a table with a name twice or a binding to no action.
    engine::World world;
    EXPECT_NO_THROW(engine::InputService(world, table));
}

TEST(GameInputActionsTest, MouseMovesTheLookAxesAndTheWheelScrolls) {
    engine::World world;
    auto& input = world.AddService(std::make_unique<engine::InputService>(world, InputActionTable()));
    // Motion is scaled by 0.1, so 10 reads as 1.0 and -4 as -0.4, while a wheel step of 1 stays 1.
    // The axes are read after the step.
    input.FeedMouseMotion({10.0f, -4.0f});
    input.FeedMouseWheel(1.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), -0.4f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Scroll Wheel"), 1.0f);
}

}  // namespace
}  // namespace kestro
