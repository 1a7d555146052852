#pragma once
// The scene module's asset loaders (templates), registered for content.

namespace engine {

// Idempotent; the app and each test binary call it before loading content.
void RegisterSceneTypes();

}  // namespace engine
