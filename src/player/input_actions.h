#pragma once
// The game's input actions, in a fixed order, with their default keyboard,
// mouse and gamepad bindings; the app hands them to the input service.
#include "engine/input/action_table.h"

namespace kestro {

const engine::ActionTable& InputActionTable();

}  // namespace kestro
