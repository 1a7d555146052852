#pragma once
// The engine modules this build links, behind one small interface, so the rest
// of the app compiles the same whichever modules exist yet.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace app {

// The world has no service the call needs (worlds built by tests may lack some).
class MissingModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every engine service (input, UI, scenes, physics, navigation, animation, audio), in
// frame order; headless runs play sound through the silent backend. Throws what
// the services throw (a missing build list names the file).
void AddEngineServices(engine::World& world, const std::filesystem::path& content_root, bool headless);

// Scenes. The requests throw MissingModuleError without a scene manager.
// Empty without a scene manager; -1 while no scene is loaded.
std::optional<int> ActiveBuildIndex(const engine::World& world);
// Applied at the end of the frame.
void RequestSceneLoad(engine::World& world, int build_index);
bool SceneLoadPending(const engine::World& world);
// Why the latest scene load failed; empty while none has.
std::string SceneLoadFailure(const engine::World& world);
// False, with the reason logged, when nothing was written.
bool SaveNow(engine::World& world);
// The game asked to end (after the current frame).
bool GameQuitRequested(const engine::World& world);
// Every problem of the content under `content_root`; empty when it is all good.
std::vector<std::string> ValidateContent(const std::filesystem::path& content_root);

}  // namespace app
