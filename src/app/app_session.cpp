/*
 * Runs one session of the game, from start-up to exit code. Start prepares the data folder, the
 * world and its services and asks for scene 0; Frame then advances script and world by one step,
 * and false from it means the run is over. The reason, where there is one to give, stays in
 * failure_, stopped_by_ or the script's own state, and Finish turns these into messages and a
 * result. Start has to succeed before Frame is called, because Frame uses scenes_ and world_
 * without a null check.
 */
#include "app/app_session.h"

#include <iostream>

#include "app/script/state_dump.h"
#include "engine/animation/animation_service.h"
#include "engine/audio/audio_service.h"
#include "engine/core/asset_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_service.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/navigation/navigation_service.h"
#include "engine/persistence/data_folder.h"
#include "engine/persistence/file_io.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/meshes/mesh_filter.h"
#include "engine/render/particles/particle_service.h"
#include "engine/render/platform/app_store.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_service.h"
#include "game_flow/save_manager.h"
#include "player/input_actions.h"

namespace app {
namespace {

// Every engine service, in frame order; headless runs play sound through the
// silent backend. Throws what the services throw (a missing build list names the file).
engine::SceneManager& AddEngineServices(engine::World& world, const std::filesystem::path& content_root,
                                        bool headless) {
    world.AddService(std::make_unique<engine::RenderRegistry>());
    auto& input = world.AddService(std::make_unique<engine::InputService>(world, kestro::InputActionTable()));
    world.AddService(std::make_unique<engine::UiService>(world, input));
    auto& scenes = world.AddService(std::make_unique<engine::SceneManager>(world, content_root, std::string(kestro::SaveManager::sceneSaveFileName)));
    world.AddService(std::make_unique<engine::PhysicsService>());
    auto& navigation = world.AddService(std::make_unique<engine::NavigationService>());
    // The hook keeps references to two services that the world owns. It is added before Start
    // calls LoadScene, so it is in place for scene 0 as well.
    scenes.scene_built.Add(navigation, "rebuild", [&navigation, &scenes](const engine::SceneDefinition& scene) {
        navigation.RebuildForScene(scene.settings, engine::BakedNavMeshPath(scenes.ContentRoot(), scene.name));
    });
    // Mesh colliders take their triangles from the same meshes the renderer draws.
    engine::MeshCollider::SetMeshSource([](std::string_view name, engine::MeshTriangles& out) {
        // Primitives are looked up first, so an asset that shares a primitive's name is not used.
        // When neither lookup finds a mesh, the result is false and out stays untouched.
        std::shared_ptr<engine::Mesh> mesh = engine::PrimitiveMesh(name);
        if (mesh == nullptr)
            if (auto asset = engine::AssetRegistry::Instance().Get<engine::MeshAsset>(name)) mesh = asset->mesh;
        if (mesh == nullptr) return false;
        out.vertices = mesh->Data().positions;
        out.indices = mesh->Data().indices;
        return true;
    });
    world.AddService(std::make_unique<engine::AnimationService>(world));
    world.AddService(std::make_unique<engine::ParticleService>(world));
    // Set before the service is built, so the choice is already in place when its constructor
    // runs.
    engine::AudioService::ForceSilent(headless);
    world.AddService(std::make_unique<engine::AudioService>(world));
    world.AddService(std::unique_ptr<engine::AppStore>(std::make_unique<engine::DesktopStore>(!headless)));
    return scenes;
}

}  // namespace

// Shared by all sessions in the process, and Start does not reset it. Being atomic, it can be set
// from another thread while Frame reads it.
std::atomic<bool> AppSession::quit_requested_{false};

AppSession::AppSession(AppOptions options, std::filesystem::path content_root)
    : options_(std::move(options)), content_root_(std::move(content_root)) {}

AppSession::~AppSession() = default;

void AppSession::RequestQuit() { quit_requested_ = true; }

// Throws StartupError if the clean-up raises a FileError, the content folder is missing or the
// services cannot be set up. The seed and the data folder override come first, so that they
// already apply to the clean-up, the services and the scene load.
void AppSession::Start(std::optional<ScriptRunner> script) {
    script_ = std::move(script);
    // Frame dereferences log_ whenever it advances the script, so the two are created together.
    if (script_) log_.emplace();
    if (options_.seed) engine::Random::Seed(*options_.seed);
    if (options_.data_folder) engine::DataFolder::SetOverride(*options_.data_folder);
    try {
        const int removed = engine::RemoveStaleTemporaryFiles(engine::DataFolder::Path());
        if (removed > 0)
            engine::Log::Info("Removed " + std::to_string(removed) + " unfinished writes from the data folder");
    } catch (const engine::FileError& error) {
        throw StartupError(error.what());
    }
    // With an error code, is_directory returns false instead of throwing, so a path that cannot be
    // examined also ends in the StartupError below.
    std::error_code ignored;
    if (!std::filesystem::is_directory(content_root_, ignored))
        throw StartupError("content folder " + content_root_.string() + " does not exist");
    engine::AssetRegistry::Instance().SetContentRoot(content_root_);

    world_ = std::make_unique<engine::World>();
    try {
        scenes_ = &AddEngineServices(*world_, content_root_, options_.headless);
        scenes_->LoadScene(0);
    } catch (const std::exception& error) {
        throw StartupError(error.what());
    }
}

// Scene 0 is loaded at the end of the first frame; the script starts after it.
bool AppSession::FirstSceneReady() {
    // Once true, the answer stays true: later scene changes set IsLoading again but do not hold
    // the script back.
    if (first_scene_ready_ || scenes_->IsLoading()) return first_scene_ready_;
    // Loading has ended with no active scene. Setting failure_ makes Frame return false before it
    // steps the world.
    if (scenes_->ActiveSceneIndex() < 0) {
        failure_ = "scene 0 did not load (see the log)";
        return false;
    }
    first_scene_ready_ = true;
    return true;
}

// Either limit ends the run, and an unset one has no effect. CountFrame adds the current frame
// before asking, so a max_frames of 3 is met on the third frame.
bool AppSession::LimitReached() const {
    if (options_.max_frames && frames_ >= *options_.max_frames) return true;
    // Unscaled time is a sum of float deltas; a hair of slack keeps --seconds 1 at 60 frames.
    return options_.max_seconds && elapsed_ + 1e-6 >= *options_.max_seconds;
}

// The script acts before the world step, so it sees the state the previous frame left behind.
bool AppSession::Frame(float delta_seconds) {
    if (quit_requested_) return false;
    if (FirstSceneReady() && script_) {
        ScriptContext context{*world_, *log_, nullptr, {}};
        // A script that finished or failed ends the run here, before the world moves again; Finish
        // tells the two apart by State().
        if (script_->Advance(context) != ScriptState::Running) return false;
    }
    if (!failure_.empty()) return false;
    // After the script's turn, so that `expect-quit` sees the quit.
    if (scenes_->QuitRequested()) {
        stopped_by_ = "the game quit";
        return false;
    }
    world_->Step(delta_seconds);
    // No scene to go on with: the game would wait for it forever.
    failure_ = scenes_->LoadFailure();
    // CountFrame stands first because && would skip it after a failed load, and that frame would
    // go uncounted.
    return CountFrame(delta_seconds) && failure_.empty();
}

// Counts toward the limits without touching the script or the world; once a quit is requested, the
// frame is not counted.
bool AppSession::IdleFrame(float delta_seconds) { return !quit_requested_ && CountFrame(delta_seconds); }

// Returns false on the frame that reaches a limit. The text in stopped_by_ becomes an error in
// Finish only if a script is still running; without a script, reaching a limit is a normal end.
bool AppSession::CountFrame(float delta_seconds) {
    ++frames_;
    elapsed_ += delta_seconds;
    if (!LimitReached()) return true;
    stopped_by_ = "the run stopped after " + std::to_string(frames_) + " frames";
    return false;
}

// Returns 0 or 1. A recorded failure_ takes precedence over the script's state, so only one of the
// two is reported.
int AppSession::Finish() {
    int code = 0;
    if (!failure_.empty()) {
        std::cerr << "kestro: " << failure_ << "\n";
        code = 1;
    } else if (script_) {
        if (script_->State() == ScriptState::Failed) {
            std::cerr << "kestro: step failed: " << script_->FailureMessage() << "\n";
            // With done_by_ set, an unfinished script is accepted: the note goes to standard
            // output and the code stays 0.
            code = 1;
        } else if (script_->State() == ScriptState::Running && !done_by_.empty()) {
            std::cout << "kestro: " << done_by_ << " before the script finished, at " << script_->CurrentStepLabel()
                      << "\n";
        } else if (script_->State() == ScriptState::Running) {
            // A stop through RequestQuit leaves stopped_by_ empty, hence the fallback wording.
            std::cerr << "kestro: " << (stopped_by_.empty() ? "the run was interrupted" : stopped_by_)
                      << " before the script finished, at " << script_->CurrentStepLabel() << "\n";
            code = 1;
        }
    }
    // The dump is attempted after a failed run too. If writing it throws, an otherwise successful
    // run returns 1.
    if (options_.dump) {
        try {
            WriteStateDump(*world_, *options_.dump);
        } catch (const std::exception& error) {
            std::cerr << "kestro: cannot write the state dump: " << error.what() << "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace app
