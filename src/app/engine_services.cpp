/*
 * Fills a world with the engine's services and gives the rest of the app free functions to talk to
 * its scene manager. Nothing is stored here: each function looks the manager up in the world it is
 * given. Questions about scenes get a neutral answer when there is no manager (empty, false or no
 * value), while loading a scene and saving go through Scenes, which throws.
 */
#include "app/engine_services.h"

#include "engine/animation/animation_service.h"
#include "engine/audio/audio_service.h"
#include "engine/core/asset_registry.h"
#include "engine/input/input_service.h"
#include "engine/navigation/navigation_service.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_assets.h"
#include "engine/scene/content_validation.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_service.h"

namespace app {

void AddEngineServices(engine::World& world, const std::filesystem::path& content_root, bool headless) {
    // The references returned by AddService wire later services to earlier ones: the UI service is
    // built on input, so input has to come first.
    auto& input = world.AddService(std::make_unique<engine::InputService>(world));
    world.AddService(std::make_unique<engine::UiService>(input));
    auto& scenes = world.AddService(std::make_unique<engine::SceneManager>(world, content_root));
    world.AddService(std::make_unique<engine::PhysicsService>());
    auto& navigation = world.AddService(std::make_unique<engine::NavigationService>());
    // The navigation data is rebuilt each time a scene reports that it has loaded, from the
    // settings passed along. The callback captures the service by reference and so must not run
    // once that service is gone.
    scenes.scene_loaded.Add(&navigation, "rebuild",
                            [&navigation](const engine::Json& settings) { navigation.RebuildForScene(settings); });
    // Mesh colliders take their triangles from the same meshes the renderer draws.
    engine::MeshCollider::SetMeshSource([](std::string_view name, engine::MeshTriangles& out) {
        // Primitive names are tried first, so an asset registered under the name of a primitive is
        // not reached. If neither lookup gives a mesh, the result is false and `out` stays
        // untouched.
        std::shared_ptr<engine::Mesh> mesh = engine::PrimitiveMesh(name);
        if (mesh == nullptr)
            if (auto asset = engine::AssetRegistry::Instance().Get<engine::MeshAsset>(name)) mesh = asset->mesh;
        if (mesh == nullptr) return false;
        out.vertices = mesh->Data().positions;
        out.indices = mesh->Data().indices;
        return true;
    });
    world.AddService(std::make_unique<engine::AnimationService>(world));
    // A static switch, not a setting of one world: it is set on every call, to true or false,
    // before the audio service is built.
    engine::AudioService::ForceSilent(headless);
    world.AddService(std::make_unique<engine::AudioService>(world));
}

namespace {

engine::SceneManager& Scenes(const engine::World& world) {
    auto* scenes = world.GetService<engine::SceneManager>();
    if (scenes == nullptr) throw MissingModuleError("the world has no scene manager");
    return *scenes;
}

}  // namespace

std::optional<int> ActiveBuildIndex(const engine::World& world) {
    const auto* scenes = world.GetService<engine::SceneManager>();
    return scenes ? std::optional<int>(scenes->ActiveSceneIndex()) : std::nullopt;
}

void RequestSceneLoad(engine::World& world, int build_index) { Scenes(world).LoadScene(build_index); }

bool SceneLoadPending(const engine::World& world) {
    const auto* scenes = world.GetService<engine::SceneManager>();
    return scenes != nullptr && scenes->IsLoading();
}

std::string SceneLoadFailure(const engine::World& world) {
    const auto* scenes = world.GetService<engine::SceneManager>();
    return scenes != nullptr ? scenes->LoadFailure() : std::string();
}

bool SaveNow(engine::World& world) { return Scenes(world).GetAutoSave().SaveNow(); }

bool GameQuitRequested(const engine::World& world) {
    const auto* scenes = world.GetService<engine::SceneManager>();
    return scenes != nullptr && scenes->QuitRequested();
}

std::vector<std::string> ValidateContent(const std::filesystem::path& content_root) {
    // The engine:: prefix is essential: without it the call would find this function itself and
    // recurse without end.
    return engine::ValidateContent(content_root);
}


}  // namespace app
