/*
 * Test-builds the listed scenes and the template files and gathers the failures as text.
 * ValidateContent parses each one and builds it in a throwaway World, while Collect turns an
 * exception into one message so that the next file is still checked. Parsing alone would not do,
 * because field values and references are read only by the SceneBuilder.
 */
#include "engine/scene/content_validation.h"

#include <algorithm>

#include "engine/core/asset_registry.h"
#include "engine/core/world.h"
#include "engine/scene/content_files.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_error.h"

namespace engine {
namespace {

void BuildInWorldOfItsOwn(const SceneDefinition& definition) {
    World scratch;
    BuildInScratchWorld(scratch, definition);
}

template <class Check>
void Collect(std::vector<std::string>& errors, Check&& check) {
    try {
        check();
    } catch (const std::exception& error) {
        errors.emplace_back(error.what());
    }
}

}  // namespace

void BuildInScratchWorld(World& scratch, const SceneDefinition& definition) {
    SceneIdentity identity;
    scratch.BeginConstruction();
    SceneBuilder builder(scratch, definition, identity);
    // Passing Total() finishes each step in one call. The objects must all exist before the fields
    // that may refer to them are read.
    builder.CreateObjects(builder.Total());
    builder.ReadFields(builder.Total());
}

std::vector<std::string> ValidateContent(const std::filesystem::path& content_root) {
    AssetRegistry& assets = AssetRegistry::Instance();
    if (assets.ContentRoot() != content_root) assets.SetContentRoot(content_root);

    std::vector<std::string> errors;
    std::vector<std::string> scenes;
    // When the list cannot be read, scenes stays empty and the templates are still checked.
    Collect(errors, [&] { scenes = ReadBuildList(content_root); });
    for (const std::string& scene : scenes) {
        Collect(errors, [&] {
            const SceneDefinition definition = ParseScene(content_root, scene);
            // Loads fine, but a game showing nothing waits for the player forever.
            if (definition.objects.empty()) ThrowFileError(definition.file, "the scene has no objects");
            BuildInWorldOfItsOwn(definition);
        });
    }

    std::vector<std::string> templates;
    // With an error code, a missing templates folder gives an empty loop instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(content_root / "templates", ignored))
        if (entry.path().extension() == ".json") templates.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting keeps the messages in a stable order.
    std::sort(templates.begin(), templates.end());
    for (const std::string& name : templates)
        Collect(errors, [&] { BuildInWorldOfItsOwn(ParseTemplateAsScene(content_root, name)); });
    return errors;
}

}  // namespace engine
