#pragma once
// The NPCs' component types, registered by name for scenes.

namespace kestro {

// Idempotent; the app and each test binary call it before loading content.
void RegisterEnemiesTypes();

}  // namespace kestro
