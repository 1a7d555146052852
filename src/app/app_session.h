#pragma once
// One run of the game: start-up (seed, data folder, content root, engine
// services, scene 0), the frames with the optional script before each, the
// frame and time limits, and the end (state dump, exit code).
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/platform_loop.h"
#include "app/script/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
class SceneManager;
}  // namespace engine

namespace app {

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppSession final : public FrameClient {
public:
    AppSession(AppOptions options, std::filesystem::path content_root);
    ~AppSession() override;

    // Throws StartupError naming what is wrong.
    void Start(std::optional<ScriptRunner> script = std::nullopt);
    bool Frame(float delta_seconds) override;
    void Done(std::string reason) override { done_by_ = std::move(reason); }
    const std::string& Failure() const override { return failure_; }
    bool IdleFrame(float delta_seconds) override;
    // Writes the dump if asked and returns the exit code: 0, or 1 when the script
    // failed or did not finish, or the dump could not be written.
    int Finish();

    engine::World& GetWorld() { return *world_; }
    uint64_t FramesRun() const { return frames_; }

    // Safe from a signal handler: the run ends after the current frame.
    static void RequestQuit();

private:
    bool LimitReached() const;
    // Counts a frame that ran; false when that reached a limit.
    bool CountFrame(float delta_seconds);
    bool FirstSceneReady();

    AppOptions options_;
    std::filesystem::path content_root_;
    std::optional<engine::LogCapture> log_;  // for scripts, from before start-up, so check-log sees it all
    std::unique_ptr<engine::World> world_;
    engine::SceneManager* scenes_ = nullptr;  // a service of world_
    std::optional<ScriptRunner> script_;
    bool first_scene_ready_ = false;
    std::string failure_;     // why the run failed outside the script
    std::string stopped_by_;  // why the loop ended before the script did
    std::string done_by_;     // the loop ended the run as asked, script or not
    uint64_t frames_ = 0;
    double elapsed_ = 0.0;
    static std::atomic<bool> quit_requested_;
};

}  // namespace app
