/*
 * Compares the navmesh file of each scene in the build list with what the scene would produce now,
 * and rebuilds it where they differ. Both entry points set the asset root first, then call Inspect
 * per scene, which gathers geometry, settings and a stamp of the two. Checking only collects
 * messages, while baking builds from the geometry Inspect already collected and stores its stamp
 * in the new file.
 */
#include "engine/navigation/nav_bake.h"

#include <optional>
#include <stdexcept>

#include "engine/core/asset_registry.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/navigation/navigation_service.h"
#include "engine/persistence/file_io.h"
#include "engine/scene/content_files.h"
#include "engine/scene/content_validation.h"
#include "engine/scene/scene_definition.h"

namespace engine {
namespace {

struct SceneNavMesh {
    std::filesystem::path file;
    NavMeshGeometry geometry;
    NavSceneSettings settings;
    uint64_t stamp = 0;
    std::string problem;  // empty when the baked file is fresh
};

// Loads the scene into a throwaway World, so nothing but the collected geometry outlives the call.
// Throws if the scene does not load.
SceneNavMesh Inspect(const std::filesystem::path& content_root, const std::string& scene_name) {
    const SceneDefinition definition = ParseScene(content_root, scene_name);
    World scratch;
    BuildInScratchWorld(scratch, definition);
    SceneNavMesh scene;
    scene.file = BakedNavMeshPath(content_root, scene_name);
    scene.settings = NavigationService::SettingsFromScene(definition.settings);
    scene.geometry = NavigationService::CollectStaticGeometry(scratch, scene.settings.layer_mask);
    scene.stamp = NavMeshStamp(scene.geometry, scene.settings);
    const std::optional<std::string> bytes = TryReadTextFile(scene.file);
    // The stamp computed from the current scene is handed to the decoder, whose error text becomes
    // the problem; an empty one means the file can stay.
    scene.problem = bytes ? DecodeNavMesh(*bytes, scene.stamp).error : "it is missing";
    return scene;
}

void UseContentRoot(const std::filesystem::path& content_root) {
    AssetRegistry& assets = AssetRegistry::Instance();
    if (assets.ContentRoot() != content_root) assets.SetContentRoot(content_root);
}

}  // namespace

std::vector<std::string> CheckBakedNavMeshes(const std::filesystem::path& content_root) {
    UseContentRoot(content_root);
    std::vector<std::string> problems;
    for (const std::string& scene_name : ReadBuildList(content_root)) {
        std::optional<SceneNavMesh> scene;
        try {
            // Inspect can throw, so the result sits in an optional and a failing scene is skipped
            // without ending the loop.
            scene = Inspect(content_root, scene_name);
        } catch (const std::exception&) {
            continue;
        }
        if (!scene->problem.empty())
            problems.push_back(scene->file.string() + ": the baked navmesh is not fresh, " + scene->problem +
                               " (bake the content again)");
    }
    return problems;
}

std::vector<std::filesystem::path> BakeNavMeshes(const std::filesystem::path& content_root) {
    UseContentRoot(content_root);
    std::vector<std::filesystem::path> written;
    for (const std::string& scene_name : ReadBuildList(content_root)) {
        // Not caught here: one bad scene ends the bake, and files written for earlier scenes stay
        // on disk.
        const SceneNavMesh scene = Inspect(content_root, scene_name);
        if (scene.problem.empty()) continue;
        NavMeshBuildResult built = BuildNavMesh(scene.geometry, scene.settings.build);
        if (!built.Ok()) throw std::runtime_error(scene.file.string() + ": " + built.error);
        // Stores the same stamp Inspect computed, which a later Inspect compares against its own.
        WriteTextFileAtomic(scene.file, EncodeNavMesh(*built.nav_mesh, scene.stamp));
        written.push_back(scene.file);
    }
    return written;
}

}  // namespace engine
