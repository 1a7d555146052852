#pragma once
// Scenes by build index (content/build.json), the active scene, and loading:
// at once (at the end of the frame) or in the background over frames. A load
// destroys every object but the kept ones, then:
//   1. creates all the scene's objects and components (field values from the file),
//   2. restores the auto-saved fields of that scene,
//   3. raises scene_built,
//   4. runs OnCreate / OnEnable of the whole scene in execution order,
// and the world runs OnStart before the first OnFrame.
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/world.h"
#include "engine/scene/auto_save.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_definition.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_identity.h"

namespace engine {

// Read it every frame while a background load runs.
struct SceneLoadStatus {
    float progress = 0.0f;  // 0..1, rises as the work is done
    bool is_done = false;   // also set when the load failed
    std::string error;      // why it failed; empty on success
};
using SceneLoadHandle = std::shared_ptr<const SceneLoadStatus>;

class SceneManager final : public WorldService {
public:
    // Reads the build list; throws SceneError when it is missing or malformed.
    // The auto-save keeps the scenes' saved fields in `auto_save_file` of the data folder.
    SceneManager(World& world, std::filesystem::path content_root, std::string auto_save_file);
    ~SceneManager() override;

    const std::filesystem::path& ContentRoot() const { return content_root_; }
    const std::vector<std::string>& BuildList() const { return build_list_; }
    // -1 until the first scene has loaded.
    int ActiveSceneIndex() const { return active_index_; }
    const std::string& ActiveSceneName() const { return active_name_; }
    // The scene file's free "settings" (navmesh agent radius and the like).
    const Json& ActiveSceneSettings() const { return active_settings_; }
    // Raised once a scene's objects exist with their fields, before any of its
    // OnCreate / OnEnable, with its definition: data the scene's components
    // need from their first call, such as the navmesh, is built here.
    Event<const SceneDefinition&> scene_built;
    // Raised once a scene is in place (OnCreate/OnEnable done, before its first
    // OnStart) with its settings.
    Event<const Json&> scene_loaded;
    bool IsLoading() const { return job_ != nullptr || !queued_.empty(); }
    // Why the latest failed load failed ("Scene 1 (main_menu) failed to load: ..."),
    // empty while none has: the game has no scene to go on with.
    const std::string& LoadFailure() const { return load_failure_; }

    // Takes effect at the end of this frame, never inside a callback. Loads
    // requested while one runs follow it in order. Both throw SceneError for an
    // index outside the build list, and nothing is loaded.
    void LoadScene(int build_index);
    SceneLoadHandle LoadSceneAsync(int build_index);
    // Objects a background load creates, and reads the fields of, per frame.
    size_t objects_per_frame = 500;

    AutoSave& GetAutoSave() { return auto_save_; }
    const SceneIdentity& Identity() const { return identity_; }

    // The app ends after the frame in which this is called.
    void Quit();
    bool QuitRequested() const { return quit_requested_; }

    void OnEndFrame() override;

private:
    enum class Stage { Parse, Create, ReadFields, Finish };
    struct Job {
        int index = 0;
        bool background = false;
        std::shared_ptr<SceneLoadStatus> status;
        Stage stage = Stage::Parse;
        std::optional<SceneDefinition> definition;
        std::unique_ptr<SceneBuilder> builder;
        bool constructing = false;
    };

    std::shared_ptr<SceneLoadStatus> Request(int build_index, bool background);
    // One step of the job; true when it has finished.
    bool Advance(Job& job);
    void BeginBuilding(Job& job);
    void Finish(Job& job);
    void Fail(Job& job, const std::string& message);

    World& world_;
    std::filesystem::path content_root_;
    std::vector<std::string> build_list_;
    SceneIdentity identity_;
    AutoSave auto_save_;
    int active_index_ = -1;
    std::string active_name_;
    Json active_settings_ = Json::object();
    std::unique_ptr<Job> job_;
    std::deque<std::unique_ptr<Job>> queued_;
    bool quit_requested_ = false;
    std::string load_failure_;
};

}  // namespace engine
