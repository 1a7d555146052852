#pragma once
// The default map from devices to actions: keyboard and mouse for desktop play,
// and SDL's game-controller names for gamepads. Walking is on the digital
// "Left" / "Right" / "Forward" / "Back" buttons, so the keys do not also drive
// the move stick (the game adds the two together).
#include <span>
#include <string_view>

#include "engine/input/key_codes.h"

namespace engine {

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

// `name` is SDL's game-controller name ("a", "dpup", "leftx", "righttrigger"...).
// Axis values come in as SDL has them, scaled to -1..1 (stick y is positive
// downwards), and are multiplied by `value`.
struct GamepadBinding {
    std::string_view name;
    std::string_view action;
    float value = 1.0f;
};

std::span<const KeyBinding> DefaultKeyBindings();
std::span<const MouseBinding> DefaultMouseBindings();
std::span<const GamepadBinding> DefaultGamepadButtonBindings();
std::span<const GamepadBinding> DefaultGamepadAxisBindings();

}  // namespace engine
