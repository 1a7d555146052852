#pragma once
// The live scene state as JSON, for --dump and the `dump` step: every scene
// object in hierarchy order with its path, tag, layer, active flag, world
// position and each component's reflected fields (references as object paths).
#include <filesystem>

#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace app {

engine::Json DumpWorldState(const engine::World& world);

// Written atomically; throws engine::FileError naming the file.
void WriteStateDump(const engine::World& world, const std::filesystem::path& file);

}  // namespace app
