#pragma once
// The player's component types, registered by name for scenes.

namespace kestro {

// Idempotent; the app and each test binary call it before loading content.
void RegisterPlayerTypes();

}  // namespace kestro
