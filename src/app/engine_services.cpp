#include "app/engine_services.h"

#ifdef KESTRO_HAS_SCENE
#include "engine/scene/content_validation.h"
#include "engine/scene/scene_manager.h"
#endif
#ifdef KESTRO_HAS_INPUT
#include "engine/input/input_service.h"
#endif
#ifdef KESTRO_HAS_UI
#include "engine/ui/ui_service.h"
#endif
#ifdef KESTRO_HAS_PHYSICS
#include "engine/physics/physics_service.h"
#endif
#ifdef KESTRO_HAS_NAVIGATION
#include "engine/navigation/navigation_service.h"
#endif
#if defined(KESTRO_HAS_PHYSICS) && defined(KESTRO_HAS_RENDER)
#include "engine/core/asset_registry.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_assets.h"
#endif
#ifdef KESTRO_HAS_ANIMATION
#include "engine/animation/animation_service.h"
#endif
#ifdef KESTRO_HAS_AUDIO
#include "engine/audio/audio_service.h"
#endif

namespace app {

void AddEngineServices(engine::World& world, [[maybe_unused]] const std::filesystem::path& content_root,
                       [[maybe_unused]] bool headless) {
#ifdef KESTRO_HAS_INPUT
    [[maybe_unused]] auto& input = world.AddService(std::make_unique<engine::InputService>(world));
#ifdef KESTRO_HAS_UI
    world.AddService(std::make_unique<engine::UiService>(input));
#endif
#endif
#ifdef KESTRO_HAS_SCENE
    [[maybe_unused]] auto& scenes = world.AddService(std::make_unique<engine::SceneManager>(world, content_root));
#endif
#ifdef KESTRO_HAS_PHYSICS
    world.AddService(std::make_unique<engine::PhysicsService>());
#endif
#if defined(KESTRO_HAS_NAVIGATION) && defined(KESTRO_HAS_SCENE)
    auto& navigation = world.AddService(std::make_unique<engine::NavigationService>());
    scenes.scene_loaded.Add(&navigation, "rebuild",
                            [&navigation](const engine::Json& settings) { navigation.RebuildForScene(settings); });
#endif
#if defined(KESTRO_HAS_PHYSICS) && defined(KESTRO_HAS_RENDER)
    // Mesh colliders take their triangles from the same meshes the renderer draws.
    engine::MeshCollider::SetMeshSource([](std::string_view name, engine::MeshTriangles& out) {
        std::shared_ptr<engine::Mesh> mesh = engine::PrimitiveMesh(name);
        if (mesh == nullptr)
            if (auto asset = engine::AssetRegistry::Instance().Get<engine::MeshAsset>(name)) mesh = asset->mesh;
        if (mesh == nullptr) return false;
        out.vertices = mesh->Data().positions;
        out.indices = mesh->Data().indices;
        return true;
    });
#endif
#ifdef KESTRO_HAS_ANIMATION
    world.AddService(std::make_unique<engine::AnimationService>(world));
#endif
#ifdef KESTRO_HAS_AUDIO
    engine::AudioService::ForceSilent(headless);
    world.AddService(std::make_unique<engine::AudioService>(world));
#endif
}

#ifdef KESTRO_HAS_SCENE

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

bool SaveNow(engine::World& world) { return Scenes(world).GetAutoSave().SaveNow(); }

bool GameQuitRequested(const engine::World& world) {
    const auto* scenes = world.GetService<engine::SceneManager>();
    return scenes != nullptr && scenes->QuitRequested();
}

std::vector<std::string> ValidateContent(const std::filesystem::path& content_root) {
    return engine::ValidateContent(content_root);
}

#else

namespace {

MissingModuleError NoSceneModule() { return MissingModuleError("this build has no scene module"); }

}  // namespace

std::optional<int> ActiveBuildIndex(const engine::World&) { return std::nullopt; }
void RequestSceneLoad(engine::World&, int) { throw NoSceneModule(); }
bool SceneLoadPending(const engine::World&) { return false; }
bool SaveNow(engine::World&) { throw NoSceneModule(); }
bool GameQuitRequested(const engine::World&) { return false; }
std::vector<std::string> ValidateContent(const std::filesystem::path&) { throw NoSceneModule(); }

#endif

}  // namespace app
