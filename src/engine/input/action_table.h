#pragma once
// What a game hands its input service: the named actions it reads, in a fixed
// order, and the default map from devices to them. The service copies what it
// needs when it is made.
#include <span>
#include <string_view>

#include "engine/input/key_codes.h"

namespace engine {

// Buttons read as held / pressed / released; axes as a smoothed or raw value.
// Delta axes (the mouse) report the movement of one frame and are neither
// clamped nor smoothed.
enum class ActionKind { Button, Axis, DeltaAxis };

struct ActionInfo {
    std::string_view name;
    ActionKind kind;
};

// While the key or button is down it adds `value` to the action (a button
// action is held by any non-zero value).
struct KeyBinding {
    KeyCode key;
    std::string_view action;
    float value = 1.0f;
};

struct MouseBinding {
    MouseButton button;
    std::string_view action;
};

// The mouse's movement this frame: X and Y in pixels times the service's
// sensitivity, the wheel in notches.
enum class MouseAxis { X, Y, Wheel };

struct MouseAxisBinding {
    MouseAxis axis;
    std::string_view action;
};

// `name` is SDL's game-controller name ("a", "dpup", "leftx", "righttrigger"...).
// Axis values come in as SDL has them, scaled to -1..1 (stick y is positive
// downwards), and are multiplied by `value`.
struct GamepadBinding {
    std::string_view name;
    std::string_view action;
    float value = 1.0f;
};

struct ActionTable {
    std::span<const ActionInfo> actions;
    std::span<const KeyBinding> keys;
    std::span<const MouseBinding> mouse_buttons;
    std::span<const MouseAxisBinding> mouse_axes;
    std::span<const GamepadBinding> gamepad_buttons;
    std::span<const GamepadBinding> gamepad_axes;
};

}  // namespace engine
