#pragma once
// Every component type of the game and of the engine modules it uses, registered by name for scenes.

namespace kestro {

// Idempotent; the app and each test binary call it before loading content.
void RegisterGameFlowTypes();

}  // namespace kestro
