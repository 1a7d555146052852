#pragma once
// The core module's component types (and asset loaders), registered by name for scenes.

namespace engine {

// Idempotent; the app and each test binary call it before loading content.
void RegisterCoreTypes();

}  // namespace engine
