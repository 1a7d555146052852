#pragma once
// Checks all scene content (used by `kestro check`): every scene of the build
// list and every template, each built in a scratch world without running any
// component callback.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;
struct SceneDefinition;

// Builds the definition into `scratch`, whose construction batch is left open,
// so no component sees a callback: the state a load has before OnCreate.
void BuildInScratchWorld(World& scratch, const SceneDefinition& definition);

// Every error found, one message per faulty file; empty when all content loads.
// Asset names resolve under this content root.
std::vector<std::string> ValidateContent(const std::filesystem::path& content_root);

}  // namespace engine
