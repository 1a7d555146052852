#pragma once
// The named input actions game code reads. Buttons read as held / pressed /
// released; axes as a smoothed or raw value. Delta axes (the mouse) report the
// movement of one frame and are neither clamped nor smoothed.
#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class ActionKind { Button, Axis, DeltaAxis };

struct ActionInfo {
    std::string_view name;
    ActionKind kind;
};

// Every action, in a fixed order; an action's index is its position here.
std::span<const ActionInfo> InputActions();
// The index of a named action, or nothing for an unknown name.
std::optional<int> FindAction(std::string_view name);
// The index of a named action; throws std::invalid_argument naming an unknown one.
int ActionIndex(std::string_view name);

}  // namespace engine
