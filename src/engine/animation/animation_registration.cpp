/*
 * Registers the core types, the two animation components and a file loader for each of the two
 * animation asset kinds.
 */
#include "engine/animation/animation_registration.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/asset_registry.h"
#include "engine/core/core_registration.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterCoreTypes();
    Animation::StaticType();
    Animator::StaticType();
    // Both loaders ignore their second argument and name the return type, so that the pointer to
    // the concrete asset converts to one to Asset.
    AssetRegistry::RegisterAssetLoader(
        "AnimatorController", [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
            return AnimatorController::LoadFile(file);
        });
    AssetRegistry::RegisterAssetLoader(
        "AnimationClip", [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
            return AnimationClip::LoadFile(file);
        });
}

}  // namespace engine
