/*
 * Constant tables that name a set of actions and tie keyboard, mouse and gamepad controls to them.
 * Bindings refer to actions by name string, and each name they use is also an entry of kActions,
 * so renaming an action means changing both. Some actions, such as Use and Pause, have no binding
 * at all. kTable gathers the six arrays for a test to pass on.
 */
#pragma once
// A small action table of the tests' own, with one binding of each device kind.
#include "engine/input/action_table.h"

namespace testing_input {

using engine::ActionKind;

inline constexpr engine::ActionInfo kActions[] = {
    {"Forward", ActionKind::Button}, {"Back", ActionKind::Button},   {"Jump", ActionKind::Button},
    {"Fire", ActionKind::Button},    {"Use", ActionKind::Button},    {"Sprint", ActionKind::Button},
    {"Reload", ActionKind::Button},  {"Pause", ActionKind::Button},  {"Lean Left", ActionKind::Button},
    {"Move X", ActionKind::Axis},    {"Move Y", ActionKind::Axis},   {"Pad X", ActionKind::Axis},
    {"Mouse X", ActionKind::DeltaAxis}, {"Mouse Y", ActionKind::DeltaAxis}, {"Wheel", ActionKind::DeltaAxis},
};
inline constexpr engine::KeyBinding kKeys[] = {{'w', "Forward"}, {'s', "Back"}, {engine::keys::kSpace, "Jump"}};
inline constexpr engine::MouseBinding kMouseButtons[] = {{engine::MouseButton::Left, "Fire"}};
inline constexpr engine::MouseAxisBinding kMouseAxes[] = {
    {engine::MouseAxis::X, "Mouse X"}, {engine::MouseAxis::Y, "Mouse Y"}, {engine::MouseAxis::Wheel, "Wheel"}};
// Jump is also bound to the space key, and dpleft is a button that feeds an axis, with -1 as its
// value.
inline constexpr engine::GamepadBinding kGamepadButtons[] = {{"a", "Jump"}, {"dpleft", "Pad X", -1.0f}};
inline constexpr engine::GamepadBinding kGamepadAxes[] = {{"leftx", "Move X"}, {"lefty", "Move Y", -1.0f}};

inline constexpr engine::ActionTable kTable{kActions, kKeys, kMouseButtons, kMouseAxes, kGamepadButtons, kGamepadAxes};

}  // namespace testing_input
