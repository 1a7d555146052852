/*
 * Registers the core types and a loader that makes "Template" assets by name from the registry's
 * content root.
 */
#include "engine/scene/scene_registration.h"

#include "engine/core/asset_registry.h"
#include "engine/core/core_registration.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/template.h"

namespace engine {

void RegisterSceneTypes() {
    RegisterCoreTypes();
    AssetRegistry::RegisterAssetLoader(
        "Template", [](const std::filesystem::path&, const std::string& name) -> std::shared_ptr<Asset> {
            // Callers of the registry, such as StableIdCodec::ReadAsset, catch AssetError, so a
            // SceneError is passed on as that type.
            try {
                return Template::Load(AssetRegistry::Instance().ContentRoot(), name);
            } catch (const SceneError& error) {
                throw AssetError(error.what());  // already names the file, the object and the field
            }
        });
}

}  // namespace engine
